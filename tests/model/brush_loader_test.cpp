// The brush loader on a small compiled level, with its lumps rewritten: what is refused, and what must still load.

#include <cmath>
#include <span>

#include "assets/level.h"
#include "core/hooks.h"
#include "loading.h"

namespace {

using assets::bytes_t;
using assets::PatchF32;
using assets::PatchI16;
using assets::PatchI32;

// clang-format off
enum lump_t { ENTITIES, PLANES, TEXTURES, VERTEXES, VISIBILITY, NODES, TEXINFO, FACES, LIGHTING, CLIPNODES, LEAFS,
              MARKSURFACES, EDGES, SURFEDGES, MODELS, LUMPS };
// clang-format on

constexpr int NODE_BYTES = 24;
constexpr int FACE_BYTES = 20;
constexpr int LEAF_BYTES = 28;
constexpr int MODEL_BYTES = 64;
constexpr int ROOTS = 36; // in a model's record
constexpr int VISIBLE_LEAFS = 52;

using lumps_t = std::array<bytes_t, LUMPS>;

lumps_t Split(const bytes_t& file)
{
    lumps_t lumps;
    for (int i = 0; i < LUMPS; i++) {
        const auto start = file.begin() + assets::PeekI32(file, 4 + 8 * i);
        lumps[i].assign(start, start + assets::PeekI32(file, 8 + 8 * i));
    }
    return lumps;
}

// An empty lump gets an offset that makes no sense, which must not matter.
bytes_t Join(const lumps_t& lumps)
{
    bytes_t file(4 + 8 * LUMPS);
    PatchI32(file, 0, 29);
    for (int i = 0; i < LUMPS; i++) {
        PatchI32(file, 4 + 8 * i, lumps[i].empty() ? -7 : std::ssize(file));
        PatchI32(file, 8 + 8 * i, std::ssize(lumps[i]));
        assets::PutBytes(file, lumps[i]);
    }
    return file;
}

// A lit room with a door in it.
assets::level_t Room(const std::string& texture = "wall", const assets::image_t& image = Slanted(16, 16))
{
    assets::level_t level{.brushes = assets::Room({-64, -64, 0}, {64, 64, 128}, {texture})};
    level.entities.push_back({.classname = "door", .brushes = {assets::Box({0, -8, 8}, {24, 8, 32}, {texture})}});
    level.textures[texture] = image;
    level.lights.push_back({{-32, 0, 64}});
    return level;
}

bytes_t Edited(const assets::level_t& level, const std::function<void(lumps_t&)>& edit)
{
    lumps_t lumps = Split(CompileLevel(level));
    edit(lumps);
    return Join(lumps);
}

void PatchEvery(bytes_t& lump, size_t record_bytes, size_t field, int value)
{
    for (size_t at = field; at < lump.size(); at += record_bytes)
        PatchI32(lump, at, value);
}

// Puts a chain of nodes under the door's hull 0 or 1. Each leads to the next by one child, or by both.
void Chain(lumps_t& lumps, lump_t lump, int length, bool by_both)
{
    const int record_bytes = lump == NODES ? NODE_BYTES : 8;
    const int first = std::ssize(lumps[lump]) / record_bytes;
    lumps[lump].resize((first + length) * record_bytes);
    for (int i = first; i < first + length; i++) {
        const int next = i + 1 < first + length ? i + 1 : -1;
        PatchI16(lumps[lump], i * record_bytes + 4, next);
        PatchI16(lumps[lump], i * record_bytes + 6, by_both ? next : -1);
    }
    PatchI32(lumps[MODELS], MODEL_BYTES + ROOTS + (lump == NODES ? 0 : 4), first);
}

// Gives the level `count` visible leaves, of which leaf 1 has `row` and the others none.
void SetRow(lumps_t& lumps, int count, const bytes_t& row)
{
    lumps[LEAFS].resize(std::max<size_t>(lumps[LEAFS].size(), (count + 1) * LEAF_BYTES));
    PatchEvery(lumps[LEAFS], LEAF_BYTES, 4, -1);
    PatchI32(lumps[LEAFS], LEAF_BYTES + 4, 0);
    PatchI32(lumps[MODELS], VISIBLE_LEAFS, count);
    lumps[VISIBILITY] = row;
}

size_t FirstTexture(const lumps_t& lumps)
{
    return assets::PeekI32(lumps[TEXTURES], 4);
}

struct edit_t {
    const char* text; // the fault's message, or what the oddity is
    void (*apply)(lumps_t&);
};

// clang-format off
constexpr edit_t FAULTS[] = {
    {"MOD_LoadBmodel: funny lump size in", [](lumps_t& l) { l[PLANES].resize(30); }},
    {"bad plane", [](lumps_t& l) { PatchI16(l[FACES], 0, -1); }},
    {"bad plane", [](lumps_t& l) { PatchF32(l[PLANES], 12, NAN); }},
    {"bad range of edges", [](lumps_t& l) { PatchI32(l[FACES], 4, INT32_MAX); }},
    {"bad range of edges", [](lumps_t& l) { PatchI16(l[FACES], 8, -1); }},
    {"bad texinfo number", [](lumps_t& l) { PatchI16(l[FACES], 10, 999); }},
    {"bad edge number", [](lumps_t& l) { PatchI32(l[SURFEDGES], 0, INT32_MIN); }},
    {"bad vertex number", [](lumps_t& l) { PatchI16(l[EDGES], 6, 999); }},
    {"vertex is not finite", [](lumps_t& l) { PatchF32(l[VERTEXES], 12, INFINITY); }},
    {"texture axes are not finite", [](lumps_t& l) { PatchF32(l[TEXINFO], 12, NAN); }},
    {"Bad surface extents", [](lumps_t& l) { PatchEvery(l[TEXINFO], 40, 0, 0x7F000000); }},
    {"miptex >= loadmodel->numtextures", [](lumps_t& l) { PatchI32(l[TEXINFO], 32, 1); }},
    {"bad texture number", [](lumps_t& l) { PatchI32(l[TEXINFO], 32, -2); }},
    {"bad texture count", [](lumps_t& l) { PatchI32(l[TEXTURES], 0, 1 << 30); }},
    {"a texture", [](lumps_t& l) { PatchI32(l[TEXTURES], 4, -2); }},
    {"Texture wall is not 16 aligned", [](lumps_t& l) { PatchI32(l[TEXTURES], FirstTexture(l) + 16, 24); }},
    {"bad size", [](lumps_t& l) { PatchI32(l[TEXTURES], FirstTexture(l) + 16, 0); }},
    {"bad size", [](lumps_t& l) { PatchI32(l[TEXTURES], FirstTexture(l) + 20, 1 << 28); }},
    {"a mip level", [](lumps_t& l) { PatchI32(l[TEXTURES], FirstTexture(l) + 36, -4); }},
    {"light samples", [](lumps_t& l) { PatchEvery(l[FACES], FACE_BYTES, 16, std::ssize(l[LIGHTING]) - 1); }},
    {"Mod_ParseMarksurfaces: bad surface number", [](lumps_t& l) { PatchI16(l[MARKSURFACES], 0, -1); }},
    {"leaf has a bad range of faces", [](lumps_t& l) { PatchI16(l[LEAFS], LEAF_BYTES + 22, 999); }},
    {"bad child", [](lumps_t& l) { PatchI32(l[LEAFS], LEAF_BYTES, 0); }},
    {"leaf 0 is not solid", [](lumps_t& l) { PatchI32(l[LEAFS], 0, CONTENTS_EMPTY); }},
    {"visibility row", [](lumps_t& l) { PatchI32(l[LEAFS], LEAF_BYTES + 4, -2); }},
    {"visibility row", [](lumps_t& l) { SetRow(l, 17, {1, 2}); }},
    {"visibility row", [](lumps_t& l) { SetRow(l, 17, {1, 2, 0}); }},
    {"count of visible leaves", [](lumps_t& l) { SetRow(l, 8193, {}); }},
    {"count of visible leaves", [](lumps_t& l) { PatchI32(l[MODELS], VISIBLE_LEAFS, 100); }},
    {"bad child", [](lumps_t& l) { PatchI16(l[NODES], 4, 999); }},
    {"bad child", [](lumps_t& l) { PatchI16(l[NODES], 6, -999); }},
    {"node has a bad plane", [](lumps_t& l) { PatchI32(l[NODES], 0, 999); }},
    {"node has a bad range of faces", [](lumps_t& l) { PatchI16(l[NODES], 22, 999); }},
    {"does not end", [](lumps_t& l) { PatchI16(l[NODES], 4, 0); }},
    {"does not end", [](lumps_t& l) { PatchI16(l[CLIPNODES], 4, 0); }},
    {"two parents", [](lumps_t& l) { PatchI32(l[NODES], 4, 0x00010001); }},
    {"too deep", [](lumps_t& l) { Chain(l, NODES, 30000, false); }},
    {"too deep", [](lumps_t& l) { Chain(l, CLIPNODES, 30000, false); }},
    {"too long to walk", [](lumps_t& l) { Chain(l, NODES, 60, true); }},
    {"too long to walk", [](lumps_t& l) { Chain(l, CLIPNODES, 60, true); }},
    {"clip node has a bad plane", [](lumps_t& l) { PatchI32(l[CLIPNODES], 0, -1); }},
    {"bad clip node number", [](lumps_t& l) { PatchI32(l[MODELS], MODEL_BYTES + ROOTS + 8, 999); }},
    {"bad root node", [](lumps_t& l) { PatchI32(l[MODELS], MODEL_BYTES + ROOTS, 999); }},
    {"bad root node", [](lumps_t& l) { l[NODES].clear(); }},
    {"model has a bad range of faces", [](lumps_t& l) { PatchI32(l[MODELS], MODEL_BYTES + 60, 999); }},
    {"bounds are not finite", [](lumps_t& l) { PatchF32(l[MODELS], MODEL_BYTES, NAN); }},
    {"no models", [](lumps_t& l) { l[MODELS].clear(); }},
};

constexpr edit_t ODDITIES[] = {
    {"unused records full of nonsense", [](lumps_t& l) {
        for (const lump_t lump : {PLANES, VERTEXES, NODES, TEXINFO, CLIPNODES, LEAFS, EDGES, SURFEDGES})
            l[lump].resize(l[lump].size() + 840, 0xFF); // a multiple of every record's size
    }},
    {"any root for hull 3", [](lumps_t& l) { PatchEvery(l[MODELS], MODEL_BYTES, ROOTS + 12, 99999); }},
    {"negative roots", [](lumps_t& l) {
        for (int hull = 0; hull < MAX_HULLS; hull++)
            PatchEvery(l[MODELS], MODEL_BYTES, ROOTS + 4 * hull, -1);
    }},
    {"any row for leaf 0 and the door's leaves", [](lumps_t& l) {
        PatchEvery(l[LEAFS], LEAF_BYTES, 4, 99999);
        for (int leaf = 1; leaf <= assets::PeekI32(l[MODELS], VISIBLE_LEAFS); leaf++)
            PatchI32(l[LEAFS], leaf * LEAF_BYTES + 4, -1);
    }},
    {"8192 visible leaves", [](lumps_t& l) { SetRow(l, 8192, bytes_t(1024, 1)); }},
    {"a long chain", [](lumps_t& l) { Chain(l, NODES, 1000, false); }},
    {"a few shared clip nodes", [](lumps_t& l) { Chain(l, CLIPNODES, 8, true); }},
    {"a face without edges", [](lumps_t& l) { PatchI16(l[FACES], 8, 0); }},
    {"no entities", [](lumps_t& l) { l[ENTITIES].clear(); }},
};
// clang-format on

std::span<const bsp_surface_t> Faces(const model_t& model)
{
    return {model.surfaces, static_cast<size_t>(model.numsurfaces)};
}

assets::level_t WithTextures(std::initializer_list<const char*> names)
{
    assets::level_t level = Room();
    for (const char* name : names)
        level.textures[name] = {16, 16};
    return level;
}

using BrushLoader = Loading;

TEST_F(BrushLoader, RefusesWhatWouldBreakTheRendererOrATrace)
{
    for (const edit_t& fault : FAULTS)
        ExpectRefused(Edited(Room(), fault.apply), fault.text);
}

TEST_F(BrushLoader, RefusesABadHeader)
{
    const bytes_t file = Edited(Room(), [](lumps_t&) {});
    ExpectRefused({file.begin(), file.end() - 1}, "the models lump");
    ExpectRefused({file.begin(), file.begin() + 20}, "the header");
    ExpectRefused({29, 0}, "");
    ExpectRefused({30, 0, 0, 0}, "has wrong version number (30 should be 29)");
}

TEST_F(BrushLoader, AcceptsOdditiesThatBreakNothing)
{
    for (const edit_t& oddity : ODDITIES) {
        const model_t& model = Load(Edited(Room(), oddity.apply));
        EXPECT_EQ(Mod_PointInLeaf({-32, 0, 64}, &model)->contents, CONTENTS_EMPTY) << oddity.text;
    }
}

TEST_F(BrushLoader, IgnoresOffsetsIntoLightAndVisibilityThatAreNotThere)
{
    const model_t& model = Load(Edited(Room(), [](lumps_t& l) {
        SetRow(l, 9, {});
        l[LIGHTING].clear();
        PatchEvery(l[FACES], FACE_BYTES, 16, 99999);
    }));
    EXPECT_EQ(model.lightdata, nullptr);
    EXPECT_THAT(Faces(model), testing::Each(testing::Field(&bsp_surface_t::samples, nullptr)));
    const uint8_t* row = Mod_LeafPVS(&model.leafs[1], &model);
    EXPECT_EQ(bytes_t(row, row + 2), (bytes_t{0xFF, 0xFF}));
}

TEST_F(BrushLoader, ExpandsRunsOfZerosUpToTheEndOfTheRow)
{
    const model_t& model = Load(Edited(Room(), [](lumps_t& l) {
        SetRow(l, 8192, {7, 0, 5, 9, 0, 255, 0, 255, 0, 255, 0, 250, 3, 0, 255});
    }));
    bytes_t expected(1024);
    expected[0] = 7;
    expected[6] = 9;
    expected[1022] = 3;

    EXPECT_EQ(Mod_LeafPVS(&model.leafs[2], &model)[1023], 0xFF);
    const uint8_t* row = Mod_LeafPVS(&model.leafs[1], &model);
    EXPECT_EQ(bytes_t(row, row + 1024), expected);
    EXPECT_EQ(Mod_LeafPVS(&model.leafs[0], &model)[1], 0xFF);
}

TEST_F(BrushLoader, AMissingTextureIsAChequerBoard)
{
    for (const auto edit :
         {+[](lumps_t& l) { l[TEXTURES].clear(); }, +[](lumps_t& l) { PatchI32(l[TEXTURES], 4, -1); }}) {
        const tex_mapping_t& mapping = *Faces(Load(Edited(Room("*water"), edit)))[0].texinfo;
        EXPECT_EQ(mapping.texture, r_notexture_mip);
        EXPECT_EQ(mapping.flags, 0);
    }
    const uint8_t* smallest = r_notexture_mip->Texels(3);
    EXPECT_EQ(bytes_t(smallest, smallest + 4), (bytes_t{255, 0, 0, 255}));
}

TEST_F(BrushLoader, TilesSmallWater)
{
    const auto any_light = [](lumps_t& l) {
        l[LIGHTING].resize(1);
        PatchEvery(l[FACES], FACE_BYTES, 12, 0);
        PatchEvery(l[FACES], FACE_BYTES, 16, 99999);
    };
    const bsp_surface_t& face = Faces(Load(Edited(Room("*water", Slanted(16, 48)), any_light)))[0];
    EXPECT_EQ(face.flags & ~SURFACE_PLANE_BACK, 0x30);
    EXPECT_THAT(face.extents, testing::Each(16384));
    EXPECT_THAT(face.tex_mins, testing::Each(-8192));
    for (int i = 0; i < 64 * 64; i++)
        ASSERT_EQ(face.texinfo->texture->Texels(0)[i], i % 16 + 3 * (i / 64 % 48)) << i;
}

TEST_F(BrushLoader, ResamplesASkyOfAnotherSize)
{
    static const texture_t* sky;
    hooks.sky_loaded = [](const texture_t& loaded) { sky = &loaded; };
    EXPECT_EQ(Faces(Load(CompileLevel(Room("sky1", Slanted(64, 16)))))[0].flags & ~SURFACE_PLANE_BACK, 0x24);
    ASSERT_NE(sky, nullptr);
    for (int i = 0; i < 256 * 128; i++)
        ASSERT_EQ(sky->Texels(0)[i], i % 256 / 4 + 3 * (i / 256 / 8)) << i;
}

TEST_F(BrushLoader, LinksAnimatedTexturesIntoRings)
{
    const model_t& model = Load(CompileLevel(WithTextures({"+0lava", "+1lava", "+alava", "+0lamp"})));
    std::map<std::string, std::string> links;
    for (const texture_t* t : std::span{model.textures, static_cast<size_t>(model.numtextures)}) {
        if (t->anim_next) {
            links[t->name] =
                (testing::Message() << t->anim_start << "-" << t->anim_end << " of " << t->anim_cycle << " "
                                    << t->anim_next->name << " " << (t->anim_alt ? t->anim_alt->name : "-"))
                    .GetString();
        }
    }
    EXPECT_EQ(links, (std::map<std::string, std::string>{{"+0lava", "0-2 of 4 +1lava +alava"},
                                                         {"+1lava", "2-4 of 4 +0lava +alava"},
                                                         {"+alava", "0-2 of 2 +alava +0lava"},
                                                         {"+0lamp", "0-2 of 2 +0lamp -"}}));

    ExpectRefused(CompileLevel(WithTextures({"+0lava", "+2lava"})), "Missing frame 1 of +0lava");
    ExpectRefused(CompileLevel(WithTextures({"+klava"})), "Bad animating texture +klava");
}

TEST_F(BrushLoader, AnInlineModelSharesTheLevelAndHasItsOwnBoundsAndFaces)
{
    const model_t& level = Load(CompileLevel(Room()));
    const model_t& door = *Mod_ForName("*1", true);
    EXPECT_EQ(door.nodes, level.nodes);
    EXPECT_EQ(door.mins, (vec3_t{-1, -9, 7}));
    EXPECT_EQ(door.maxs, (vec3_t{25, 9, 33}));
    EXPECT_FLOAT_EQ(door.radius, std::hypot(25.0f, 9.0f, 33.0f));
    EXPECT_EQ(door.first_surface, level.surface_count);
    EXPECT_EQ(door.surface_count, 6);
    EXPECT_NE(door.hulls[1].first_clipnode, level.hulls[1].first_clipnode);
    EXPECT_EQ(Mod_ForName("*2", false), nullptr);
}

} // namespace
