// Loads a brush model file: its lumps in order, and then one model_t for each of the models that share them.

#include <algorithm>

#include "core/text.h"
#include "model/brush_lumps.h"

namespace {

// Loads a brush model and registers a further model for each extra submodel in the file.
// ParseLumps reads the lumps into loadmodel, in an order that lets each find what it refers to;
// then the tree is checked, its parents are linked and hull 0 is built. Finally each submodel is
// checked and a model is narrowed to it. The inline models are copies of the first, so they share
// its arrays and differ in their name, hull roots, face range, bounds and leaf count.
constexpr int BRUSH_VERSION = 29;
constexpr int SUBMODEL_RECORD_BYTES = 64;
constexpr int BRUSH_FRAMES = 2; // frame 1 shows the textures' alternate animations
constexpr vec3_t BOUNDS_MARGIN{1, 1, 1};

struct lump_t {
    int index; // in the file's header
    const char* name;
};

constexpr lump_t LUMP_ENTITIES{0, "the entities lump"};
constexpr lump_t LUMP_PLANES{1, "the planes lump"};
constexpr lump_t LUMP_TEXTURES{2, "the textures lump"};
constexpr lump_t LUMP_VERTEXES{3, "the vertexes lump"};
constexpr lump_t LUMP_VISIBILITY{4, "the visibility lump"};
constexpr lump_t LUMP_NODES{5, "the nodes lump"};
constexpr lump_t LUMP_TEXINFO{6, "the texinfo lump"};
constexpr lump_t LUMP_FACES{7, "the faces lump"};
constexpr lump_t LUMP_LIGHTING{8, "the lighting lump"};
constexpr lump_t LUMP_CLIPNODES{9, "the clipnodes lump"};
constexpr lump_t LUMP_LEAFS{10, "the leafs lump"};
constexpr lump_t LUMP_MARKSURFACES{11, "the marksurfaces lump"};
constexpr lump_t LUMP_EDGES{12, "the edges lump"};
constexpr lump_t LUMP_SURFEDGES{13, "the surfedges lump"};
constexpr lump_t LUMP_MODELS{14, "the models lump"};

// The header is a version number followed by pairs of offset and length, so the planes' entry is
// at byte 4 + 1 * 8 = 12.
byte_reader_t Lump(const byte_reader_t& file, lump_t lump)
{
    constexpr int FIRST_ENTRY = 4;
    constexpr int ENTRY_BYTES = 8;
    byte_reader_t entry = file.Slice(FIRST_ENTRY + lump.index * ENTRY_BYTES, ENTRY_BYTES, "the header");
    const int fileofs = entry.I32();
    const int filelen = entry.I32();
    // An empty lump may carry any offset in the file; 0 is used instead, so that a meaningless one
    // does no harm.
    return file.Slice(filelen == 0 ? 0 : fileofs, filelen, lump.name);
}

std::span<const uint8_t> KeepLump(byte_reader_t lump)
{
    const auto bytes = lump.Bytes(lump.Size());
    return {Mod_KeepBytes(bytes), bytes.size()};
}

// loadmodel keeps a bare pointer. The span returned also has the length, against which FindSamples
// checks each face's light map.
std::span<const uint8_t> Mod_ParseLighting(byte_reader_t lump)
{
    const auto lighting = KeepLump(lump);
    loadmodel->lightdata = lighting.data();
    return lighting;
}

std::span<const uint8_t> Mod_ParseVisibility(byte_reader_t lump)
{
    const auto visibility = KeepLump(lump);
    loadmodel->visdata = visibility.data();
    return visibility;
}

void Mod_ParseEntities(byte_reader_t lump)
{
    if (lump.Size() > 0)
        loadmodel->entities = Hunk_CopyText(lump.Text(lump.Size()), loadname);
}

submodel_t ReadSubmodel(byte_reader_t& lump)
{
    // Braces evaluate their reads from left to right, which matches the order in the file. A box
    // from 0 to 64 becomes one from -1 to 65.
    submodel_t submodel{
        .mins = lump.Vec3() - BOUNDS_MARGIN, .maxs = lump.Vec3() + BOUNDS_MARGIN, .origin = lump.Vec3()};
    for (int& root : submodel.head_nodes)
        root = lump.I32();
    submodel.vis_leafs = lump.I32();
    submodel.first_face = lump.I32();
    submodel.num_faces = lump.I32();

    if (!IsFinite(submodel.mins) || !IsFinite(submodel.maxs))
        lump.Fail("a model's bounds are not finite");
    if (submodel.num_faces == 0)
        submodel.first_face = 0;
    return submodel;
}

// The first model is the file's own, and says how many leaves a visibility row covers.
void Mod_ParseSubmodels(byte_reader_t lump)
{
    const auto submodels = AllocRecords<submodel_t>(lump, SUBMODEL_RECORD_BYTES);
    if (submodels.empty())
        lump.Fail("no models");
    for (submodel_t& submodel : submodels)
        submodel = ReadSubmodel(lump);
    loadmodel->submodels = submodels.data();
    loadmodel->numsubmodels = std::ssize(submodels);
    loadmodel->numleafs = submodels[0].vis_leafs;
}

// The order is not the header's. Textures precede texinfo; planes, texinfo, edges and lighting
// precede the faces; faces precede the marksurfaces, and leaves the nodes. The submodels come
// before the leaves because they set numleafs, the length of a visibility row.
void ParseLumps(const byte_reader_t& file)
{
    Mod_ParseVertexes(Lump(file, LUMP_VERTEXES));
    Mod_ParseEdges(Lump(file, LUMP_EDGES));
    Mod_ParseSurfedges(Lump(file, LUMP_SURFEDGES));
    Mod_ParseTextures(Lump(file, LUMP_TEXTURES));
    const auto lighting = Mod_ParseLighting(Lump(file, LUMP_LIGHTING));
    Mod_ParsePlanes(Lump(file, LUMP_PLANES));
    Mod_ParseTexinfo(Lump(file, LUMP_TEXINFO));
    Mod_ParseFaces(Lump(file, LUMP_FACES), lighting);
    Mod_ParseMarksurfaces(Lump(file, LUMP_MARKSURFACES));
    Mod_ParseSubmodels(Lump(file, LUMP_MODELS));
    const auto visibility = Mod_ParseVisibility(Lump(file, LUMP_VISIBILITY));
    const auto leafs = Mod_ParseLeafs(Lump(file, LUMP_LEAFS), visibility);
    Mod_ParseNodes(Lump(file, LUMP_NODES), leafs);
    Mod_ParseClipnodes(Lump(file, LUMP_CLIPNODES));
    Mod_ParseEntities(Lump(file, LUMP_ENTITIES));
}

// The distance from the model's origin, not from the middle of the box, to the furthest corner the
// box could have. Mins (-16, -16, -24) and maxs (16, 16, 32) give the corner (16, 16, 32) and a
// radius of about 39.2.
float Mod_BoundsRadius(vec3_t mins, vec3_t maxs)
{
    vec3_t corner;
    for (int axis = 0; axis < 3; axis++)
        corner[axis] = std::max(std::abs(mins[axis]), std::abs(maxs[axis]));
    return Length(corner);
}

void NarrowToSubmodel(model_t& model, const submodel_t& submodel)
{
    for (int hull = 0; hull < MAX_HULLS; hull++)
        model.hulls[hull].first_clipnode = submodel.head_nodes[hull];
    model.first_surface = submodel.first_face;
    model.surface_count = submodel.num_faces;
    model.mins = submodel.mins;
    model.maxs = submodel.maxs;
    model.radius = Mod_BoundsRadius(model.mins, model.maxs);
    // In a level of 300 leaves, a submodel that claims 500 gets 300, and one that claims -1 gets
    // 0.
    model.numleafs = std::clamp(submodel.vis_leafs, 0, model.numleafs); // no row was checked for more
}

// A copy of `level` under the name "*number".
model_t& InlineModel(model_t level, int number)
{
    // `level` is a copy, so the caller's model keeps its name. The new name is set before the slot
    // is overwritten, so the slot ends up with the name it was found by.
    FormatText(level.name, "*%i", number);
    model_t& slot = Mod_FindSlot(level.name);
    Mod_EmptySlot(slot);
    slot = level;
    return slot;
}

} // namespace

void Mod_LoadBrushModel(model_t& model, byte_reader_t file)
{
    model.type = MODEL_BRUSH;
    model.numframes = BRUSH_FRAMES;
    if (const int version = file.I32(); version != BRUSH_VERSION) {
        Sys_Error("Mod_LoadBrushModel: %s has wrong version number (%i should be %i)", model.name, version,
                  BRUSH_VERSION);
    }

    ParseLumps(file);
    Mod_CheckWorldTree(file);
    // Walks the tree, so it must wait until the check above has shown that the walk ends.
    Mod_LinkParents(model.nodes[0], nullptr);
    // Done before the loop, so that every inline copy inherits the finished hull.
    Mod_BuildHull0();

    for (int i = 0; i < model.numsubmodels; i++) {
        Mod_CheckSubmodel(file, model.submodels[i]);
        // A file with three models gives the level itself, "*1" and "*2". Copying from the already
        // narrowed first model is fine, because NarrowToSubmodel sets the same fields again.
        NarrowToSubmodel(i == 0 ? model : InlineModel(model, i), model.submodels[i]);
    }
}
