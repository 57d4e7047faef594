// The brush loader on a small compiled level, with its lumps rewritten: what is refused, and what is made of the rest.

#include <cmath>
#include <span>

#include "core/hooks.h"
#include "loading.h"
#include "support/level_edits.h"

using namespace level_edits;

namespace {

// Gives every face four styles, and samples far outside their lump.
void MisplaceLight(lumps_t& lumps)
{
    // One byte of light is left, so the offset of 99999 lies outside it. The zero at offset 12
    // covers four bytes, which puts style 0 in all four places.
    lumps[LIGHTING].resize(1);
    PatchEvery(lumps[FACES], FACE_BYTES, 12, 0);
    PatchEvery(lumps[FACES], FACE_BYTES, 16, 99999);
}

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
    {"vertex that is not finite", [](lumps_t& l) { PatchF32(l[VERTEXES], 12, INFINITY); }},
    {"texture axes that are not finite", [](lumps_t& l) { PatchF32(l[TEXINFO], 12, NAN); }},
    {"Bad surface extents", [](lumps_t& l) { PatchEvery(l[TEXINFO], 40, 0, 0x7F000000); }},
    {"miptex >= loadmodel->numtextures", [](lumps_t& l) { PatchI32(l[TEXINFO], 32, 1); }},
    {"bad texture number", [](lumps_t& l) { PatchI32(l[TEXINFO], 32, -2); }},
    {"bad texture count", [](lumps_t& l) { PatchI32(l[TEXTURES], 0, 1 << 30); }},
    {"a texture", [](lumps_t& l) { PatchI32(l[TEXTURES], 4, -2); }},
    {"Texture wall is not 16 aligned", [](lumps_t& l) { PatchI32(l[TEXTURES], FirstTexture(l) + 16, 24); }},
    {"bad size", [](lumps_t& l) { PatchI32(l[TEXTURES], FirstTexture(l) + 16, -16); }},
    {"bad size", [](lumps_t& l) { PatchI32(l[TEXTURES], FirstTexture(l) + 20, 1 << 28); }},
    {"a mip level", [](lumps_t& l) { PatchI32(l[TEXTURES], FirstTexture(l) + 36, -4); }},
    {"light samples", [](lumps_t& l) { PatchEvery(l[FACES], FACE_BYTES, 16, std::ssize(l[LIGHTING]) - 1); }},
    {"bad plane", [](lumps_t& l) { PatchI16(l[FACES], l[FACES].size() - FACE_BYTES, -1); }}, // one of the door's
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
    {"hull 0 does not start at node 0", [](lumps_t& l) { PatchI32(l[MODELS], ROOTS, 1); }},
    {"node comes before its model's root", [](lumps_t& l) {
        // Reads the number of the door's root node from the second model and sets that node's
        // first child to 0, the root of the world. The child is a valid node, but it lies before
        // the root that leads to it.
        PatchI16(l[NODES], assets::PeekI32(l[MODELS], MODEL_BYTES + ROOTS) * NODE_BYTES + 4, 0);
    }},
    {"clip node comes before its hull's root", [](lumps_t& l) {
        // The same for the clip nodes: the door's root in hull 1 is 4 bytes after its root in hull
        // 0, and a clip node takes 8 bytes with its children from byte 4.
        PatchI16(l[CLIPNODES], assets::PeekI32(l[MODELS], MODEL_BYTES + ROOTS + 4) * 8 + 4, 0);
    }},
    {"bad root node", [](lumps_t& l) { PatchI32(l[MODELS], MODEL_BYTES + ROOTS, 999); }},
    {"bad root node", [](lumps_t& l) { l[NODES].clear(); }},
    {"model has a bad range of faces", [](lumps_t& l) { PatchI32(l[MODELS], MODEL_BYTES + 60, 999); }},
    {"bounds are not finite", [](lumps_t& l) { PatchF32(l[MODELS], MODEL_BYTES, NAN); }},
    {"no models", [](lumps_t& l) { l[MODELS].clear(); }},
};
// clang-format on

std::span<const bsp_surface_t> Faces(const model_t& model)
{
    // Takes in the faces of inline models as well, which follow the world's own; surface_count
    // would stop at the world's.
    return {model.surfaces, static_cast<size_t>(model.numsurfaces)};
}

// The brushes stay as Room() made them; the names just enter the level's table of textures. 16 by
// 16 meets the loader's demand for sizes in steps of 16.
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
    // Each fault is applied to a freshly made level, so one cannot hide another, and the text
    // shows that the loader stopped for the intended reason.
    for (const edit_t& fault : FAULTS)
        ExpectRefused(Edited(Room(), fault.apply), fault.text);
}

TEST_F(BrushLoader, RefusesABadHeader)
{
    const bytes_t file = Edited(Room(), [](lumps_t&) {});
    // The models lump is the last in the file, so losing one byte at the end cuts into it.
    ExpectRefused({file.begin(), file.end() - 1}, "the models lump");
    // The first 20 bytes still hold the right version number, but not the whole table of lumps.
    ExpectRefused({file.begin(), file.begin() + 20}, "the header");
    ExpectRefused({29, 0}, "");
    // The version is read as four bytes with the lowest first, so these bytes are 30.
    ExpectRefused({30, 0, 0, 0}, "has wrong version number (30 should be 29)");
}

// Both walls' planes face up the x axis. Behind the one at -64 is the wall, and behind the one at
// 64 is the room, so the two points on them get different contents. Counting a point on a plane as
// in front would swap the answers.
TEST_F(BrushLoader, APointOnAPlaneIsBehindIt)
{
    const model_t& model = Load(CompileLevel(Room()));
    EXPECT_EQ(Mod_PointInLeaf({-64, 0, 64}, &model)->contents, CONTENTS_SOLID);
    EXPECT_EQ(Mod_PointInLeaf({64, 0, 64}, &model)->contents, CONTENTS_EMPTY);
    EXPECT_FATAL(Mod_PointInLeaf({}, nullptr), "Mod_PointInLeaf: bad model");
}

TEST_F(BrushLoader, AStretchedTextureKeepsItsDetailFurtherOff)
{
    // The pairs stand close to the steps: the scale goes from 1 to 2 between stretches of 1 and
    // 1.02, to 3 between 2 and 2.1, and to 4 between 3.1 and 3.2.
    for (const auto& [stretch, mip_scale] : {std::pair{1.0, 1}, {1.02, 2}, {2, 2}, {2.1, 3}, {3.1, 3}, {3.2, 4}}) {
        const assets::level_t level{.brushes = assets::Room({-64, -64, 0}, {64, 64, 128}, {"wall", stretch})};
        EXPECT_EQ(Faces(Load(CompileLevel(level)))[0].texinfo->mip_scale, mip_scale) << stretch;
    }
}

TEST_F(BrushLoader, DoesWithoutEntitiesLightAndVisibilityWhateverTheOffsetsSay)
{
    // The faces' light offsets still point far away, which would be refused if there were any
    // light. With the lump empty they must be ignored, and the faces get no samples.
    const model_t& model = Load(Edited(Room(), [](lumps_t& l) {
        SetRow(l, 9, {});
        l[LIGHTING].clear();
        l[ENTITIES].clear();
        PatchEvery(l[FACES], FACE_BYTES, 16, 99999);
    }));
    EXPECT_EQ(model.entities, nullptr);
    EXPECT_EQ(model.lightdata, nullptr);
    EXPECT_THAT(Faces(model), testing::Each(testing::Field(&bsp_surface_t::samples, nullptr)));
    // Nine leaves need two bytes for a row. Without visibility data the row has all bits set, so
    // everything is visible.
    const uint8_t* row = Mod_LeafPVS(&model.leafs[1], &model);
    EXPECT_EQ(bytes_t(row, row + 2), (bytes_t{0xFF, 0xFF}));
}

// 8192 leaves make a row of 1024 bytes. In the packed row a zero is followed by the number of zero
// bytes that it stands for, and other bytes stand for themselves.
TEST_F(BrushLoader, ExpandsRunsOfZerosUpToTheEndOfTheRow)
{
    const model_t& model = Load(Edited(Room(), [](lumps_t& l) {
        // 7 is byte 0, five zeros fill 1 to 5, and 9 is byte 6. Three runs of 255 and one of 250
        // fill 7 to 1021, so 3 is byte 1022. The last run asks for 255 bytes where one is left,
        // and must stop at the end of the row.
        SetRow(l, 8192, {7, 0, 5, 9, 0, 255, 0, 255, 0, 255, 0, 250, 3, 0, 255});
    }));
    bytes_t expected(1024);
    expected[0] = 7;
    expected[6] = 9;
    expected[1022] = 3;

    // Asked before leaf 1, so that if both answers share a buffer, it is full of ones and the
    // zeros of leaf 1's row must really be written.
    EXPECT_EQ(Mod_LeafPVS(&model.leafs[2], &model)[1023], 0xFF);
    const uint8_t* row = Mod_LeafPVS(&model.leafs[1], &model);
    EXPECT_EQ(bytes_t(row, row + 1024), expected);
    // Leaf 0 sees everything too; byte 1 is zero in the row of leaf 1, so a row left over from
    // there would show.
    EXPECT_EQ(Mod_LeafPVS(&model.leafs[0], &model)[1], 0xFF);
}

TEST_F(BrushLoader, AMissingTextureIsAChequerBoard)
{
    // The texture is missing either with its whole lump or by an offset of -1. That value is
    // allowed, whereas the faults above have -2 refused.
    for (const auto edit :
         {+[](lumps_t& l) { l[TEXTURES].clear(); }, +[](lumps_t& l) { PatchI32(l[TEXTURES], 4, -1); }}) {
        assets::level_t level = Room("*water");
        level.brushes = assets::Room({-512, -512, 0}, {512, 512, 128}, {"*water"}); // wider than a lit face may be
        const bsp_surface_t& face = Faces(Load(Edited(level, edit)))[0];
        EXPECT_EQ(face.texinfo->texture, r_notexture_mip);
        EXPECT_LE(face.extents[0], 256);
    }
    // Mip level 3 is an eighth of the size each way, here 2 by 2 texels, with the equal ones on
    // the diagonals.
    const uint8_t* smallest = r_notexture_mip->Texels(3);
    EXPECT_EQ(bytes_t(smallest, smallest + 4), (bytes_t{255, 0, 0, 255}));
}

// Its drawer reads rows of 64 texels.
TEST_F(BrushLoader, TilesSmallWaterAndCutsLargeWaterTo64By64)
{
    // The sizes cover repeating both ways, cutting the width while repeating the height, and
    // cutting both. 48 does not divide 64, so there the second copy is itself cut short.
    for (const auto& [width, height] : {std::pair{16, 48}, {128, 32}, {128, 128}}) {
        // On a lit face the misplaced light would be refused. Water is drawn without light, so the
        // loader must not look at the offsets.
        const bsp_surface_t& face = Faces(Load(Edited(Room("*water", Slanted(width, height)), MisplaceLight)))[0];
        EXPECT_EQ(face.flags & ~SURFACE_PLANE_BACK, 0x30);
        // These are fixed values, whatever the size of the face: from -8192 they reach to 8192,
        // centred on zero.
        EXPECT_THAT(face.extents, testing::Each(16384));
        EXPECT_THAT(face.tex_mins, testing::Each(-8192));
        const texture_t& texture = *face.texinfo->texture;
        ASSERT_EQ(std::pair(texture.width, texture.height), std::pair(64, 64)) << width << " x " << height;
        // Column i % 64 and row i / 64 are wrapped at the size of the source, whose texels are
        // column plus three times row. For 16 by 48, the texel in column 20 and row 50 comes from
        // column 4 and row 2, and is 4 + 3 * 2 = 10.
        for (int i = 0; i < 64 * 64; i++)
            ASSERT_EQ(texture.Texels(0)[i], static_cast<uint8_t>(i % 64 % width + 3 * (i / 64 % height)))
                << width << " x " << height << ", texel " << i;
    }
}

TEST_F(BrushLoader, ResamplesASkyOfAnotherSize)
{
    // Static, so that the lambda below can reach it without a capture.
    static const texture_t* sky;
    hooks.sky_loaded = [](const texture_t& loaded) { sky = &loaded; };
    EXPECT_EQ(Faces(Load(Edited(Room("sky1", Slanted(64, 16)), MisplaceLight)))[0].flags & ~SURFACE_PLANE_BACK, 0x24);
    ASSERT_NE(sky, nullptr);
    // The 64 by 16 source becomes 256 by 128, so a source texel covers 4 columns and 8 rows.
    // Column 200 and row 100 come from column 50 and row 12, which gives 50 + 3 * 12 = 86.
    for (int i = 0; i < 256 * 128; i++)
        ASSERT_EQ(sky->Texels(0)[i], i % 256 / 4 + 3 * (i / 256 / 8)) << i;
}

TEST_F(BrushLoader, LinksAnimatedTexturesIntoRings)
{
    const model_t& model = Load(CompileLevel(WithTextures({"+0lava", "+1lava", "+alava", "+0lamp"})));
    std::map<std::string, std::string> links;
    for (const texture_t* t : std::span{model.textures, static_cast<size_t>(model.numtextures)}) {
        // Textures that are not animated have no next frame and are left out, so the comparison
        // below also proves that none of them was linked.
        if (t->anim_next) {
            links[t->name] =
                (testing::Message() << t->anim_start << "-" << t->anim_end << " of " << t->anim_cycle << " "
                                    << t->anim_next->name << " " << (t->anim_alt ? t->anim_alt->name : "-"))
                    .GetString();
        }
    }
    // A frame lasts two ticks, so the two numbered lava frames share a cycle of 4 and lead to each
    // other. The lettered frame is a ring of its own, and the two rings name each other as
    // alternates. The lamp, alone in its ring, leads to itself and has no alternate.
    EXPECT_EQ(links, (std::map<std::string, std::string>{{"+0lava", "0-2 of 4 +1lava +alava"},
                                                         {"+1lava", "2-4 of 4 +0lava +alava"},
                                                         {"+alava", "0-2 of 2 +alava +0lava"},
                                                         {"+0lamp", "0-2 of 2 +0lamp -"}}));

    // A ring may have no gaps, so frame 2 without frame 1 is refused. The letter k stands for no
    // frame at all.
    ExpectRefused(CompileLevel(WithTextures({"+0lava", "+2lava"})), "Missing frame 1 of +0lava");
    ExpectRefused(CompileLevel(WithTextures({"+klava"})), "Bad animating texture +klava");
}

TEST_F(BrushLoader, AnInlineModelSharesTheLevelAndHasItsOwnBoundsAndFaces)
{
    const model_t& level = Load(CompileLevel(Room()));
    // The name "*1" exists only once the level that contains the model has been loaded.
    const model_t& door = *Mod_ForName("*1", true);
    EXPECT_EQ(door.nodes, level.nodes);
    EXPECT_EQ(door.mins, (vec3_t{-1, -9, 7}));
    EXPECT_EQ(door.maxs, (vec3_t{25, 9, 33}));
    // The radius reaches from the model's origin to its farthest corner. On each axis the larger
    // absolute bound counts: 25 rather than 1, 9, and 33 rather than 7.
    EXPECT_FLOAT_EQ(door.radius, std::hypot(25.0f, 9.0f, 33.0f));
    EXPECT_EQ(door.first_surface, level.surface_count);
    EXPECT_EQ(door.surface_count, 6);
    // The nodes are one shared array, so it is the root in each hull that tells the door from the
    // world.
    EXPECT_NE(door.hulls[1].first_clipnode, level.hulls[1].first_clipnode);
    EXPECT_EQ(Mod_ForName("*2", false), nullptr);
}

} // namespace
