// Runs the compiler's steps for the world and for each inline model, and lays the results out as the file's lumps.

#include <stdexcept>

#include "assets/level/entities.h"
#include "assets/level/lighting.h"
#include "assets/level/textures.h"
#include "assets/level/visibility.h"

namespace assets {
namespace {

// In the order of the file's header.
enum level_lump_t {
    ENTITIES,
    PLANES,
    TEXTURES,
    VERTEXES,
    VISIBILITY,
    NODES,
    TEXINFO,
    FACES,
    LIGHTING,
    CLIPNODES,
    LEAFS,
    MARKSURFACES,
    EDGES,
    SURFEDGES,
    MODELS,
    LUMP_COUNT
};

constexpr int VERSION = 29;
constexpr int SLANTED_PLANE = 3; // the type of a plane that lies along no axis
constexpr size_t MAX_STYLES = 4;
constexpr int NO_STYLE = 255;
// Written as the offset where a face has no light samples or a leaf has no visibility row.
constexpr int NONE = -1;
constexpr double EARSHOT = 320; // how far from water or the sky a leaf still hears it
// Each box gives one clipping hull, in the order in which the model record lists them after the
// drawn tree.
constexpr bounds_t HULL_BOXES[] = {{{-16, -16, -24}, {16, 16, 32}}, {{-32, -32, -24}, {32, 32, 64}}};

// The numbers that the format holds in 16 bits.
constexpr std::pair<level_lump_t, int> RECORD_LIMITS[] = {
    {PLANES, INT16_MAX},    {VERTEXES, UINT16_MAX}, {NODES, INT16_MAX},         {TEXINFO, INT16_MAX},
    {CLIPNODES, INT16_MAX}, {LEAFS, INT16_MAX},     {MARKSURFACES, UINT16_MAX}, {FACES, UINT16_MAX}};

void PutPoint(bytes_t& out, xyz_t point)
{
    for (int axis = 0; axis < 3; axis++)
        PutF32(out, point[axis] + 0.0); // never -0, so that equal records have equal bytes
}

// Rounds outward, so that the stored box still holds the real one: 10.5 becomes 10 as a minimum
// and 11 as a maximum. Clamping comes first because converting a double that an int cannot hold is
// undefined.
void PutShortBounds(bytes_t& out, const bounds_t& bounds)
{
    for (int axis = 0; axis < 3; axis++)
        PutI16(out, static_cast<int>(std::floor(std::clamp<double>(bounds.mins[axis], INT16_MIN, INT16_MAX))));
    for (int axis = 0; axis < 3; axis++)
        PutI16(out, static_cast<int>(std::ceil(std::clamp<double>(bounds.maxs[axis], INT16_MIN, INT16_MAX))));
}

// A node's box holds its open leaves, and so its faces too.
void BoundNodes(tree_node_t& node)
{
    // Solid leaves and inner nodes start from an empty box, while open leaves keep the one they
    // have. An empty box has its minimum above its maximum, which the test below uses to skip
    // children without open space.
    if (node.IsSolid() || !node.IsLeaf())
        node.bounds = {};
    for (tree_node_t& child : node.children) {
        BoundNodes(child);
        if (child.bounds.mins.x <= child.bounds.maxs.x) {
            node.bounds.Add(child.bounds.mins);
            node.bounds.Add(child.bounds.maxs);
        }
    }
}

// From 255 at the nearest source to 0 out of earshot.
int Loudness(const bounds_t& leaf, const std::vector<bounds_t>& sources)
{
    // Starting at the limit makes the result 0 when there are no sources or all are farther away.
    // A source 80 units off gives 255 * (1 - 80 / 320), cut to 191. On an axis where the boxes
    // overlap the gap is 0, so a leaf that touches a source gets 255.
    double nearest = EARSHOT;
    for (const bounds_t& source : sources) {
        xyz_t gap;
        for (int axis = 0; axis < 3; axis++)
            gap[axis] = std::max({0.0, source.mins[axis] - leaf.maxs[axis], leaf.mins[axis] - source.maxs[axis]});
        nearest = std::min(nearest, Length(gap));
    }
    return static_cast<int>(UINT8_MAX * (1 - nearest / EARSHOT));
}

// The places that must not end up in the solid outside.
std::vector<xyz_t> Occupants(const level_t& level)
{
    std::vector<xyz_t> places;
    for (const level_entity_t& entity : level.entities)
        if (entity.brushes.empty())
            places.push_back(entity.origin);
    for (const light_t& light : level.lights)
        places.push_back(light.origin);
    return places;
}

// Keeps each lump as a list of finished records, whose count is the number of the next one; File
// joins them at the end. Records refer to each other by these numbers, so the order of writing
// decides what the file says. It holds the level by reference, so the level must outlive the
// writer.
class level_writer_t {
public:
    // The scene takes the world's root, so `world` must stay declared before `scene`: members are
    // initialized in the order of declaration. All the level's textures are listed up front, which
    // gets the unused ones written too.
    explicit level_writer_t(const level_t& source)
        : level(source), world(BuildTree(source.brushes, true, Occupants(source))), scene{source, world.root}
    {
        for (const auto& [name, image] : level.textures)
            texture_names.push_back(name);
    }

    bytes_t Write();

private:
    int Count(level_lump_t lump) const { return static_cast<int>(records[lump].size()); }
    int Append(level_lump_t lump, bytes_t record);
    int Intern(level_lump_t lump, const bytes_t& record);
    int AppendBytes(level_lump_t lump, const bytes_t& bytes);
    int PlaneNumber(const plane_t& plane);
    int TexinfoNumber(const face_t& face);
    int EdgeNumber(xyz_t from, xyz_t to);
    void PutLight(bytes_t& record, const face_t& face, xyz_t origin);
    void WriteFace(tree_node_t& node, const face_t& face, xyz_t origin);
    int WriteLeaf(const tree_node_t& leaf);
    int WriteNode(tree_node_t& node, xyz_t origin);
    int WriteClipNode(const tree_node_t& node);
    int WriteHull(const std::vector<brush_t>& brushes, const bounds_t& box, bool seal);
    void WriteModel(tree_t& tree, const std::vector<brush_t>& brushes, xyz_t origin);
    void WriteWorld();
    bytes_t File() const;

    const level_t& level;
    tree_t world;
    scene_t scene;
    std::vector<bounds_t> liquids; // of the world's liquid faces

    std::vector<bytes_t> records[LUMP_COUNT];
    // The number of each record that Intern has appended, by its bytes.
    std::map<bytes_t, int> interned[LUMP_COUNT];
    std::vector<std::string> texture_names;
    std::map<std::pair<int, int>, int> unshared_edges; // of the current model, by their vertexes
    std::vector<int> row_offsets;                      // of the current model's chambers, if it has visibility
};

int level_writer_t::Append(level_lump_t lump, bytes_t record)
{
    records[lump].push_back(std::move(record));
    return Count(lump) - 1;
}

// Appends a record unless the lump holds an equal one.
int level_writer_t::Intern(level_lump_t lump, const bytes_t& record)
{
    // The count before appending is the number that the new record is about to get, so the map's
    // entry is right from the start.
    const auto [entry, is_new] = interned[lump].try_emplace(record, Count(lump));
    return is_new ? Append(lump, record) : entry->second;
}

// For the lumps that have no records: returns the offset.
int level_writer_t::AppendBytes(level_lump_t lump, const bytes_t& bytes)
{
    // Makes the single blob on the first call and leaves it alone afterward. With 100 bytes held
    // and 20 appended, the result is 120 - 20 = 100, where the new bytes begin.
    records[lump].resize(1);
    PutBytes(records[lump][0], bytes);
    return static_cast<int>(records[lump][0].size() - bytes.size());
}

int level_writer_t::PlaneNumber(const plane_t& plane)
{
    static_assert(std::size(AXES) == SLANTED_PLANE);
    bytes_t record;
    PutPoint(record, plane.normal);
    PutF32(record, plane.dist + 0.0);
    // A normal that is not found gives the index one past the last axis, 3, which is
    // SLANTED_PLANE; the assertion above keeps the two equal.
    PutI32(record, std::ranges::find(AXES, plane.normal) - AXES);
    return Intern(PLANES, record);
}

int level_writer_t::TexinfoNumber(const face_t& face)
{
    // A name that is not listed yields the list's old size, which is just the index it has once
    // appended.
    const auto texture = std::ranges::find(texture_names, face.mapping->texture) - texture_names.begin();
    if (texture == std::ssize(texture_names))
        texture_names.push_back(face.mapping->texture);
    bytes_t record;
    for (int axis = 0; axis < 2; axis++) {
        PutPoint(record, face.mapping->axes[axis]);
        PutF32(record, face.mapping->offsets[axis]);
    }
    PutI32(record, texture);
    PutI32(record, IsSky(level, face) || IsLiquid(level, face));
    return Intern(TEXINFO, record);
}

// An edge serves two faces at most, and the second runs along it backward, which a negative number says.
int level_writer_t::EdgeNumber(xyz_t from, xyz_t to)
{
    bytes_t ends[2];
    PutPoint(ends[0], from);
    PutPoint(ends[1], to);
    const int first = Intern(VERTEXES, ends[0]);
    const int second = Intern(VERTEXES, ends[1]);
    // If one face stored edge 12 under vertexes (5, 9), its neighbour comes with 9 and 5, looks up
    // (5, 9) and gets -12. Extracting the entry keeps a third face from using the same edge; it
    // gets a new one.
    if (const auto shared = unshared_edges.extract({second, first}))
        return -shared.mapped();
    bytes_t record;
    PutI16(record, first);
    PutI16(record, second);
    return unshared_edges[{first, second}] = Append(EDGES, record);
}

void level_writer_t::PutLight(bytes_t& record, const face_t& face, xyz_t origin)
{
    // Ordered by style, so that the style bytes and the sample maps run in the same order. The
    // maps lie back to back behind one offset.
    std::map<int, bytes_t> maps;
    if (level.with_light && !IsSky(level, face) && !IsLiquid(level, face))
        maps = LightFace(scene, face, origin);
    if (maps.size() > MAX_STYLES)
        throw std::runtime_error("level: more than four light styles reach a face");
    bytes_t samples;
    for (const auto& [style, map] : maps) {
        PutU8(record, style);
        PutBytes(samples, map);
    }
    // Fills the unused style bytes: styles 0 and 3 are written as 0, 3, 255, 255.
    record.insert(record.end(), MAX_STYLES - maps.size(), NO_STYLE);
    PutI32(record, maps.empty() ? NONE : AppendBytes(LIGHTING, samples));
}

void level_writer_t::WriteFace(tree_node_t& node, const face_t& face, xyz_t origin)
{
    // A face that looks against its node's plane shares that plane's record and says so with side
    // 1. The same number picks the child into which the face is sifted below.
    const int side = Dot(face.plane.normal, node.plane.normal) < 0;
    bytes_t record;
    PutI16(record, PlaneNumber(node.plane));
    PutI16(record, side);
    // The number of the face's first edge, so it must be read before the loop below appends them.
    PutI32(record, Count(SURFEDGES));
    PutI16(record, static_cast<int>(face.polygon.size()));
    PutI16(record, TexinfoNumber(face));
    PutLight(record, face, origin);
    const int number = Append(FACES, record);

    // The remainder joins the last corner to the first. EdgeNumber adds to other lumps only, so
    // the reference to the new surface edge stays valid meanwhile.
    for (size_t i = 0; i < face.polygon.size(); i++)
        PutI32(records[SURFEDGES].emplace_back(),
               EdgeNumber(face.polygon[i], face.polygon[(i + 1) % face.polygon.size()]));
    // Notes the face in each leaf that a part of it reaches. This has to happen before those
    // leaves are written, as they list their faces then.
    Sift(node.children[side], face.polygon,
         [&](tree_node_t& leaf, const polygon_t&) { leaf.face_numbers.push_back(number); });
}

int level_writer_t::WriteLeaf(const tree_node_t& leaf)
{
    bytes_t record;
    PutI32(record, static_cast<int>(leaf.contents));
    // Without rows the chamber is not looked at, which is how the shared solid leaf and the leaves
    // of inline models get by without one.
    PutI32(record, row_offsets.empty() ? NONE : row_offsets[leaf.chamber]);
    PutShortBounds(record, leaf.bounds);
    PutI16(record, Count(MARKSURFACES));
    PutI16(record, static_cast<int>(leaf.face_numbers.size()));
    for (const int loudness :
         {Loudness(leaf.bounds, liquids), Loudness(leaf.bounds, scene.skies), 0, 0}) // two have no sound
        PutU8(record, loudness);
    for (const int face : leaf.face_numbers)
        PutI16(records[MARKSURFACES].emplace_back(), face);
    return Append(LEAFS, record);
}

// Returns the number by which its parent refers to it. All solid space is leaf 0.
int level_writer_t::WriteNode(tree_node_t& node, xyz_t origin)
{
    // Leaves count down from -1, which keeps them apart from nodes: solid gives -1, and leaf 5
    // gives -6.
    if (node.IsLeaf())
        return -1 - (node.IsSolid() ? 0 : WriteLeaf(node));
    // Reserves the number before the children take theirs, so a parent precedes its subtree. The
    // record is put in by index at the end, because the list may have moved as it grew.
    const int number = Append(NODES, {});
    const int first_face = Count(FACES);
    // All of the node's faces are written before it descends, so they are consecutive and a first
    // number and a count describe them.
    for (const face_t& face : node.faces)
        WriteFace(node, face, origin);
    bytes_t record;
    PutI32(record, PlaneNumber(node.plane));
    for (tree_node_t& child : node.children)
        PutI16(record, WriteNode(child, origin));
    PutShortBounds(record, node.bounds);
    PutI16(record, first_face);
    PutI16(record, static_cast<int>(node.faces.size()));
    records[NODES][number] = record;
    return number;
}

int level_writer_t::WriteClipNode(const tree_node_t& node)
{
    // Clip nodes have no leaf records: the child number is the contents itself, such as -2 for
    // solid. These are negative, so they do not clash with node numbers.
    if (node.IsLeaf())
        return static_cast<int>(node.contents);
    const int number = Append(CLIPNODES, {});
    bytes_t record;
    PutI32(record, PlaneNumber(node.plane));
    for (const tree_node_t& child : node.children)
        PutI16(record, WriteClipNode(child));
    records[CLIPNODES][number] = record;
    return number;
}

int level_writer_t::WriteHull(const std::vector<brush_t>& brushes, const bounds_t& box, bool seal)
{
    std::vector<brush_t> swollen;
    // Growing the solid brushes by the box lets the hull be tested with a point in place of the
    // box. Liquids are left out, as they do not block movement.
    for (const brush_t& brush : brushes)
        if (brush.contents == contents_t::SOLID)
            swollen.push_back(Swollen(brush, box));
    return WriteClipNode(BuildTree(swollen, seal).root);
}

void level_writer_t::WriteModel(tree_t& tree, const std::vector<brush_t>& brushes, xyz_t origin)
{
    // A tree that was not split even once has no node to serve as the model's root.
    if (tree.root.IsLeaf())
        throw std::runtime_error("level: a model has no brush with any volume");
    bounds_t bounds;
    for (const brush_t& brush : brushes)
        for (const xyz_t& corner : Corners(brush))
            bounds.Add(corner);
    // Both counts are taken before anything of this model is written, and subtracted at the end to
    // get its share.
    const int first_face = Count(FACES);
    const int first_leaf = Count(LEAFS);
    BoundNodes(tree.root);

    bytes_t record;
    for (const xyz_t& point : {bounds.mins, bounds.maxs, xyz_t{}})
        PutPoint(record, point);
    // The origin is passed down for lighting alone; the geometry is written as the brushes give
    // it.
    PutI32(record, WriteNode(tree.root, origin));
    // The hulls are sealed just when the drawn tree was, so that they agree on whether the outside
    // is solid.
    for (const bounds_t& box : HULL_BOXES)
        PutI32(record, WriteHull(brushes, box, tree.sealed));
    PutI32(record, 0); // the fourth hull, which nothing uses
    // Leaves out the shared solid leaf, which was written before the first model.
    PutI32(record, Count(LEAFS) - first_leaf);
    PutI32(record, first_face);
    PutI32(record, Count(FACES) - first_face);
    Append(MODELS, record);
    // Edges are shared only within a model, and the rows belong to the world's chambers, so
    // neither may reach the next model.
    unshared_edges.clear();
    row_offsets.clear();
}

void level_writer_t::WriteWorld()
{
    Append(EDGES, bytes_t(4)); // edge 0 cannot be referred to backward, so it stays unused
    // Must be the first leaf, since solid children refer to leaf 0. The rows and sound sources are
    // still empty here, so it gets no visibility and no sound.
    WriteLeaf({.bounds = {{}, {}}, .contents = contents_t::SOLID});

    // Gathers the sound sources from the whole skin before WriteModel writes leaves, which measure
    // their distance to them.
    for (const face_t& face : world.skin)
        if (IsSky(level, face) || IsLiquid(level, face))
            (IsSky(level, face) ? scene.skies : liquids).push_back(Bounds(face.polygon));
    // Rows are kept in the order of the chambers, so that a leaf's chamber number finds its
    // offset.
    if (level.with_visibility)
        for (const bytes_t& row : VisibilityRows(world))
            row_offsets.push_back(AppendBytes(VISIBILITY, row));
    PlaceFaces(world, level);
    WriteModel(world, level.brushes, {});
}

bytes_t level_writer_t::File() const
{
    // Numbers were already cut to 16 bits while writing, so a lump over its limit must throw
    // before a file is returned.
    for (const auto& [lump, limit] : RECORD_LIMITS)
        if (Count(lump) > limit)
            throw std::runtime_error("level: too many records in lump " + std::to_string(lump));
    // With 15 lumps this is 4 + 8 * 15 = 124, a multiple of four, so padding the body also aligns
    // each lump within the file.
    constexpr int HEADER_BYTES = 4 + 8 * LUMP_COUNT;
    bytes_t file;
    bytes_t body;
    PutI32(file, VERSION);
    for (const std::vector<bytes_t>& lump : records) {
        const auto start = std::ssize(body);
        for (const bytes_t& record : lump)
            PutBytes(body, record);
        PutI32(file, HEADER_BYTES + start);
        // Taken before the padding, so the length counts the lump's own bytes only.
        PutI32(file, std::ssize(body) - start);
        PadToWord(body);
    }
    PutBytes(file, body);
    return file;
}

bytes_t level_writer_t::Write()
{
    // The world has to be model 0. The brush entities follow in their listed order, skipping those
    // without brushes, which is how EntitiesLump counts the "*1", "*2" that it writes.
    WriteWorld();
    for (const level_entity_t& entity : level.entities) {
        if (entity.brushes.empty())
            continue;
        tree_t tree = BuildTree(entity.brushes, false);
        PlaceFaces(tree, level);
        WriteModel(tree, entity.brushes, entity.origin);
    }
    Append(ENTITIES, EntitiesLump(level));
    // Comes after all the models, because writing their faces can still add names of missing
    // textures.
    Append(TEXTURES, TexturesLump(level, texture_names));
    return File();
}

} // namespace

bytes_t CompileLevel(const level_t& level)
{
    return level_writer_t(level).Write();
}

} // namespace assets
