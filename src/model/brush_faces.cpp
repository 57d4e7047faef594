// A brush model's faces, and what they are made of: vertexes, edges, planes and texture mappings.

#include <algorithm>

#include "core/fixed.h"
#include "model/brush_lumps.h"

namespace {

// Turns the lumps that describe a level's faces into arrays on the hunk, and hangs them on
// loadmodel. Faces come after the planes, edges and mappings they name: ReadFace first checks
// those references, then works out the texture rectangle, marks sky and water, and finds the light
// samples. A face with a bad reference does not stop the load; the reason is kept in its fault
// field, because the face may turn out to be unused. An oversized lit face or a bad marksurface
// number is refused at once.
constexpr int VERTEX_RECORD_BYTES = 12;
constexpr int EDGE_RECORD_BYTES = 4;
constexpr int SURFEDGE_RECORD_BYTES = 4;
constexpr int PLANE_RECORD_BYTES = 20;
constexpr int TEXINFO_RECORD_BYTES = 40;
constexpr int FACE_RECORD_BYTES = 20;
constexpr int MARKSURFACE_RECORD_BYTES = 2;

constexpr int LIGHT_STEP = 1 << LIGHT_CELL_BITS; // texels from one light sample to the next
constexpr int WATER_EXTENT = 16384;              // so large that the drawer's clamps never show
constexpr int NO_LIGHT = -1;

// A stretched texture has fewer texels to a unit, and so keeps its finer mip levels further off.
float MipScale(const tex_mapping_t& mapping)
{
    // The mean length of the two axes is the number of texels to a unit. At 1 the scale is 1;
    // stretched to twice the size, 0.5 gives 2, and 0.25 gives 4. Axes that are not finite fail
    // every comparison and give 1, or are caught later by MappingFault.
    const double density =
        static_cast<double>(Length(mapping.vecs[0].direction) + Length(mapping.vecs[1].direction)) / 2;
    return density < 0.32 ? 4 : density < 0.49 ? 3 : density < 0.99 ? 2 : 1;
}

// Null for a negative number, which is a fault only if a face uses the mapping.
void ChooseTexture(tex_mapping_t& mapping, int miptex)
{
    // With 10 textures, number 10 is refused, -1 leaves the texture null for MappingFault to
    // report, and 3 takes that entry, or r_notexture_mip if the entry is null. A model without
    // textures uses r_notexture_mip whatever the number.
    if (loadmodel->textures) {
        if (miptex >= loadmodel->numtextures)
            Mod_Refuse("miptex >= loadmodel->numtextures");
        if (miptex < 0)
            return;
        mapping.texture = loadmodel->textures[miptex];
    }
    if (!mapping.texture) // the flags stay: a missing sky's faces are as large as ever
        mapping.texture = r_notexture_mip;
}

// These say what is wrong with a face, or give null.

const char* MappingFault(const tex_mapping_t* mapping)
{
    if (!mapping)
        return "a bad texinfo number";
    if (!mapping->texture)
        return "a bad texture number";
    // Mod_FaceExtents turns sums of these numbers into integers, which needs finite values.
    for (const tex_axis_t& axis : mapping->vecs) {
        if (!IsFinite(axis.direction) || !std::isfinite(axis.offset))
            return "texture axes that are not finite";
    }
    return nullptr;
}

// A negative number means the edge is walked backwards. The parameter is 64 bits wide because the
// lowest 32-bit number has no positive counterpart, and abs would overflow on it.
const char* EdgeFault(int64_t surfedge)
{
    if (std::abs(surfedge) >= loadmodel->numedges)
        return "a bad edge number";
    for (const uint16_t vertex : loadmodel->edges[std::abs(surfedge)].v) {
        if (vertex >= loadmodel->numvertexes)
            return "a bad vertex number";
        if (!IsFinite(loadmodel->vertexes[vertex]))
            return "a vertex that is not finite";
    }
    return nullptr;
}

const char* ReferenceFault(const bsp_surface_t& face)
{
    if (!face.plane)
        return "a bad plane";
    // Tested before the loop below, which reads surfedges through this range.
    if (!RangeFits(face.firstedge, face.numedges, loadmodel->numsurfedges))
        return "a bad range of edges";
    const char* fault = MappingFault(face.texinfo);
    for (int i = 0; i < face.numedges && !fault; i++)
        fault = EdgeFault(loadmodel->surfedges[face.firstedge + i]);
    return fault;
}

// Surfedge 5 starts at v[0] of edge 5, and -5 at v[1] of the same edge. Nothing is checked here,
// so ReferenceFault must have passed the face first.
vec3_t FaceCorner(const bsp_surface_t& face, int corner)
{
    const int surfedge = loadmodel->surfedges[face.firstedge + corner];
    return loadmodel->vertexes[surfedge >= 0 ? loadmodel->edges[surfedge].v[0] : loadmodel->edges[-surfedge].v[1]];
}

// The face's rectangle of its texture, widened to whole light samples. Its light map must fit the one that the level's
// compiler made, so the order of the sum matters. False when the rectangle had to be cut to MAX_LIT_EXTENT.
bool Mod_FaceExtents(bsp_surface_t& face)
{
    bool whole = true;
    for (int axis = 0; axis < 2; axis++) {
        const auto& [direction, offset] = face.texinfo->vecs[axis];
        // A face without edges keeps these two values, which make its extent negative; the clamp
        // below turns that into 0.
        float low = 999999;
        float high = -99999;
        for (int corner = 0; corner < face.numedges; corner++) {
            const vec3_t p = FaceCorner(face, corner);
            // Floats round differently when a sum is regrouped. A result that slips across a
            // multiple of 16 would change the map's size by a row of samples.
            const float texel = ((p.x * direction.x + p.y * direction.y) + offset) + p.z * direction.z;
            low = std::min(low, texel);
            high = std::max(high, texel);
        }
        // Texels from -5 to 20 give first -1 and an end of 2, so tex_mins is -16 and the extent
        // 48. Rounding down, not towards zero, keeps the negative part inside.
        const int64_t first = ToInt(std::floor(low / LIGHT_STEP));
        const int64_t extent = (ToInt(std::ceil(high / LIGHT_STEP)) - first) * LIGHT_STEP;
        // Faces without a light map get past this, so they are the ones whose extent can be cut
        // below.
        if (extent > MAX_LIT_EXTENT && !(face.texinfo->flags & TEXINFO_SPECIAL))
            Mod_Refuse("Bad surface extents");
        whole = whole && extent <= MAX_LIT_EXTENT;
        face.tex_mins[axis] = static_cast<int16_t>(first * LIGHT_STEP);
        face.extents[axis] = static_cast<int16_t>(std::clamp<int64_t>(extent, 0, MAX_LIT_EXTENT));
    }
    return whole;
}

// Has to run after Mod_FaceExtents, whose rectangle it replaces for water with one from -8192 to
// 8192, and before FindSamples, which skips tiled faces. Sky keeps its measured rectangle.
void MarkSkyAndWater(bsp_surface_t& face)
{
    const std::string_view texture = face.texinfo->texture->name;
    if (texture.starts_with("sky")) {
        face.flags |= SURFACE_SKY | SURFACE_TILED;
    } else if (texture.starts_with('*')) {
        face.flags |= SURFACE_TURBULENT | SURFACE_TILED;
        std::ranges::fill(face.extents, WATER_EXTENT);
        std::ranges::fill(face.tex_mins, -WATER_EXTENT / 2);
    }
}

void FindSamples(bsp_surface_t& face, int lightofs, std::span<const uint8_t> lighting)
{
    // The list ends at the first 255: styles 0, 32, 255, 255 count as 2, and four without a 255
    // count as 4.
    const int styles = std::ranges::find(face.styles, NO_STYLE) - std::begin(face.styles);
    if (lightofs == NO_LIGHT || styles == 0 || lighting.empty() || (face.flags & SURFACE_TILED))
        return;
    // Samples sit on the corners of cells, hence one more than the cells each way. Extents of 80
    // and 48 need 6 * 4 = 24 bytes a style, so two styles need 48 from lightofs on.
    const int map_size = (face.extents[0] / LIGHT_STEP + 1) * (face.extents[1] / LIGHT_STEP + 1);
    if (RangeFits(lightofs, styles * map_size, std::ssize(lighting)))
        face.samples = &lighting[lightofs];
    else
        face.fault = "light samples outside their lump";
}

void ReadFace(byte_reader_t& lump, bsp_surface_t& face, std::span<const uint8_t> lighting)
{
    face.plane = UsablePlane(lump.I16());
    face.flags = lump.I16() != 0 ? SURFACE_PLANE_BACK : 0;
    const int firstedge = lump.I32();
    face.numedges = lump.I16();
    // An empty range may start anywhere, so its start is set to one that is harmless to use.
    face.firstedge = face.numedges != 0 ? firstedge : 0;
    if (const int texinfo = lump.I16(); RangeFits(texinfo, 1, loadmodel->numtexinfo))
        face.texinfo = &loadmodel->texinfo[texinfo];
    for (uint8_t& style : face.styles)
        style = lump.U8();
    const int lightofs = lump.I32();

    // Judged after the whole record has been read, so that an early return leaves the reader at
    // the next face.
    face.fault = ReferenceFault(face);
    if (face.fault)
        return;
    const bool whole = Mod_FaceExtents(face);
    MarkSkyAndWater(face);
    // A cut rectangle would give the wrong map size, so such a face goes without samples.
    if (whole)
        FindSamples(face, lightofs, lighting);
}

} // namespace

void Mod_ParseVertexes(byte_reader_t lump)
{
    const auto vertexes = AllocRecords<vec3_t>(lump, VERTEX_RECORD_BYTES);
    const auto fixed = AllocRecords<fixed_vertex_t>(lump, VERTEX_RECORD_BYTES);
    for (size_t i = 0; i < vertexes.size(); i++) {
        vertexes[i] = lump.Vec3();
        for (int axis = 0; axis < 3; axis++)
            fixed[i][axis] = ToFixed<VERTEX_BITS>(vertexes[i][axis]);
    }
    loadmodel->vertexes = vertexes.data();
    loadmodel->vertexes_fxp = fixed.data();
    loadmodel->numvertexes = std::ssize(vertexes);
}

void Mod_ParseEdges(byte_reader_t lump)
{
    // The spare edge stays zeroed and is not counted in numedges, so EdgeFault rejects a reference
    // to it.
    const auto edges = AllocRecords<bsp_edge_t>(lump, EDGE_RECORD_BYTES, 1);
    for (bsp_edge_t& edge : edges)
        edge = {.v = {lump.U16(), lump.U16()}};
    loadmodel->edges = edges.data();
    loadmodel->numedges = std::ssize(edges);
}

void Mod_ParseSurfedges(byte_reader_t lump)
{
    const auto surfedges = AllocRecords<int>(lump, SURFEDGE_RECORD_BYTES);
    for (int& surfedge : surfedges)
        surfedge = lump.I32();
    loadmodel->surfedges = surfedges.data();
    loadmodel->numsurfedges = std::ssize(surfedges);
}

void Mod_ParsePlanes(byte_reader_t lump)
{
    const auto planes = AllocRecords<bsp_plane_t>(lump, PLANE_RECORD_BYTES);
    for (bsp_plane_t& plane : planes) {
        plane = {.normal = lump.Vec3(), .dist = lump.F32(), .type = static_cast<uint8_t>(lump.I32())};
        // One bit for each negative axis: a normal of (-0.6, 0, -0.8) gives 1 + 4 = 5.
        for (int axis = 0; axis < 3; axis++)
            plane.signbits |= plane.normal[axis] < 0 ? 1 << axis : 0;
    }
    loadmodel->planes = planes.data();
    loadmodel->numplanes = std::ssize(planes);
}

void Mod_ParseTexinfo(byte_reader_t lump)
{
    const auto mappings = AllocRecords<tex_mapping_t>(lump, TEXINFO_RECORD_BYTES);
    for (tex_mapping_t& mapping : mappings) {
        for (tex_axis_t& axis : mapping.vecs)
            axis = {lump.Vec3(), lump.F32()};
        const int miptex = lump.I32();
        mapping.flags = lump.I32();
        mapping.mip_scale = MipScale(mapping);
        // Needs the textures lump to have been read already.
        ChooseTexture(mapping, miptex);
    }
    loadmodel->texinfo = mappings.data();
    loadmodel->numtexinfo = std::ssize(mappings);
}

void Mod_ParseFaces(byte_reader_t lump, std::span<const uint8_t> lighting)
{
    const auto faces = AllocRecords<bsp_surface_t>(lump, FACE_RECORD_BYTES);
    int edges = 0;
    for (bsp_surface_t& face : faces) {
        ReadFace(lump, face, lighting);
        // Negative counts do not fit, so they cannot lower the sum. Many faces may share one range
        // of surfedges, which is why the sum is limited and not just each range.
        if (RangeFits(face.firstedge, face.numedges, loadmodel->numsurfedges))
            edges += face.numedges;
        if (edges > MAX_DRAWING_STEPS)
            lump.Fail("the faces have too many edges");
    }
    loadmodel->surfaces = faces.data();
    loadmodel->numsurfaces = std::ssize(faces);
}

void Mod_ParseMarksurfaces(byte_reader_t lump)
{
    const auto marks = AllocRecords<bsp_surface_t*>(lump, MARKSURFACE_RECORD_BYTES);
    for (bsp_surface_t*& mark : marks) {
        const int face = lump.U16();
        // Refused here, not stored as null, so every mark points at a face; that face may still
        // carry a fault.
        if (face >= loadmodel->numsurfaces)
            Mod_Refuse("Mod_ParseMarksurfaces: bad surface number");
        mark = &loadmodel->surfaces[face];
    }
    loadmodel->marksurfaces = marks.data();
    loadmodel->nummarksurfaces = std::ssize(marks);
}
