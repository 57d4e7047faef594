// The mesh and sprite loaders, and the table that holds every kind of model.

#include <cmath>

#include "assets/mesh.h"
#include "assets/sprite.h"
#include "core/cache.h"
#include "loading.h"
#include "model/mesh.h"
#include "model/normals.h"
#include "model/sprite.h"
#include "sample/files.h"

namespace {

using assets::bytes_t;
using testing::ElementsAre;
using testing::HasSubstr;

// Three points at height z with the normal indices 0, 161 and 200. The last index is expected back
// as 161, so it exercises the clamp.
assets::mesh_frame_t Frame(const std::string& name, double z)
{
    return {{{0, 0, z}, {10, 0, z}, {0, 20, z}}, name, {0, 161, 200}};
}

// One triangle. Its second skin and its second frame are groups.
assets::mesh_t Triangle()
{
    // Some values lie outside what is kept. On the first skin of 8 by 4, the texel column -3 is
    // expected back as 0 and 8 as 7, and the row 400 as 3.
    return {
        .skins = {Slanted(8, 4), {{{8, 4, 1}, {8, 4, 2}}, {0.5, 0.25}}},
        .texels = {{-3, 1}, {5, 2, true}, {8, 400}},
        .triangles = {{{0, 1, 2}}},
        .frames = {Frame("sixteen-letters!", 1), {{Frame("first", 2), Frame("last", 3)}, {0.1, 0.2}}},
        .flags = MODEL_FLAG_ROTATE,
        .frame_sync = SYNC_RANDOM,
        .grid = {{{1, 1, 1}, {}}},
        .size = 33,
    };
}

assets::sprite_file_t Spark()
{
    // The group's second interval, 0.1, is smaller than its first, and the loader is expected to
    // keep it that way.
    const assets::sprite_picture_t small = assets::Centred({2, 2, 9});
    return {.frames = {assets::sprite_picture_t{Slanted(16, 24), -8, 12}, {{small, small}, {0.2, 0.1}}}};
}

// Takes the file by value, so one good file can serve a whole table of faults.
bytes_t Patched(bytes_t file, size_t offset, int value)
{
    assets::PatchI32(file, offset, value);
    return file;
}

using MeshLoader = Loading;
using SpriteLoader = Loading;
using ModelTable = Loading;

TEST_F(MeshLoader, KeepsWhatTheFileSaysAndClampsWhatIsOutOfRange)
{
    model_t& model = Load(Mesh(Triangle()));
    EXPECT_EQ(std::tuple(model.type, model.numframes, model.flags, model.frame_sync),
              std::tuple(MODEL_ALIAS, 2, MODEL_FLAG_ROTATE, SYNC_RANDOM));
    // The box does not follow the points, which reach 20 along y.
    EXPECT_EQ(model.maxs, (vec3_t{16, 16, 16}));

    const alias_model_header_t& mesh = Mod_Extradata(model);
    // The file's 33 is expected back as 3, an eleventh of it.
    EXPECT_FLOAT_EQ(mesh.Model().size, 3);
    EXPECT_THAT(mesh.Stverts()[0], testing::FieldsAre(0, 0, 1 << 16));
    // The third value of the texel, true, becomes the flag 0x20. Positions are 16.16 fixed point,
    // so 5 is held as 5 << 16.
    EXPECT_THAT(mesh.Stverts()[1], testing::FieldsAre(0x20, 5 << 16, 2 << 16));
    EXPECT_THAT(mesh.Stverts()[2], testing::FieldsAre(0, 7 << 16, 3 << 16));
    EXPECT_EQ(mesh.Array<uint8_t>(mesh.Skins()[0].skin, 32)[31], 7 + 3 * 3);
    // Sixteen letters go in and fifteen come out, which leaves room for the terminating zero.
    EXPECT_STREQ(mesh.Frames()[0].name, "sixteen-letters");
    // A group goes by the name of its last frame.
    EXPECT_STREQ(mesh.Frames()[1].name, "last");

    // The points are reached in steps: the frame entry leads to the group's record, that to its
    // two frames, and each of these to three points.
    const auto& group = mesh.Record<alias_frame_group_t>(mesh.Frames()[1].frame);
    const alias_group_frame_t& last = mesh.Array<alias_group_frame_t>(group.frames, 2)[1];
    const alias_trivert_t& vertex = mesh.Array<alias_trivert_t>(last.frame, 3)[2];
    EXPECT_THAT(vertex.v, ElementsAre(0, 20, 3));
    EXPECT_EQ(vertex.light_normal_index, 161);
}

TEST_F(MeshLoader, RefusesDamagedFiles)
{
    // Each offset is that of a field in the file Triangle() gives. After the header of 84 bytes
    // come a type and 32 texels for the first skin, then the type of the second, so the skin
    // group's count is at 124. The triangle follows at 236 and the frame group's count at 296. A
    // change to Triangle() moves these.
    constexpr size_t SKIN_GROUP = 84 + (4 + 32) + 4;
    constexpr size_t TRIANGLE = SKIN_GROUP + 4 + 2 * (4 + 32) + 3 * 12;
    constexpr size_t FRAME_GROUP = TRIANGLE + 16 + (4 + 24 + 3 * 4) + 4;
    // An empty message matches whatever is printed. Such a row still demands exit code 1, the
    // file's name in the output and no sanitizer report.
    const std::tuple<size_t, int, const char*> faults[] = {
        {4, 5, "has wrong version number (5 should be 6)"},
        {48, 0, "Invalid # of skins: 0"},
        {48, INT32_MAX, ""},
        {52, 6, "skinwidth not multiple of 4"},
        {52, -4, "bad skin size"},
        {52, 1 << 30, "bad skin size"},
        {56, 0, "bad skin size"},
        {56, 481, "has a skin taller than 480"},
        {60, 0, "has no vertices"},
        {60, 2001, "has too many vertices"},
        {64, 0, "has no triangles"},
        {64, INT32_MAX, ""},
        {68, -1, "Invalid # of frames: -1"},
        {68, INT32_MAX, ""},
        {SKIN_GROUP, 0, "bad group size"},
        {SKIN_GROUP + 4, 0, "Mod_LoadAliasSkinGroup: interval<=0"},
        {TRIANGLE + 4, 3, "bad vertex number"},
        {TRIANGLE + 12, -1, "bad vertex number"},
        {FRAME_GROUP, 1 << 30, "bad group size"},
        {FRAME_GROUP + 16, -1, "Mod_LoadAliasGroup: interval<=0"}, // not a number
    };
    const bytes_t file = Mesh(Triangle());
    for (const auto& [offset, value, message] : faults)
        ExpectRefused(Patched(file, offset, value), message);
    // A file that lacks just its last byte is refused too.
    ExpectRefused({file.begin(), file.end() - 1}, "");
}

TEST_F(MeshLoader, AcceptsTheLargestMesh)
{
    // 480 rows and 2000 vertices are the last values accepted; the table of faults has 481 and
    // 2001 refused.
    const assets::mesh_t largest{
        .skins = {assets::image_t{4, 480}},
        .texels = std::vector<assets::mesh_texel_t>(2000),
        .triangles = {{{0, 1, 1999}}},
        .frames = {assets::mesh_frame_t{.points = std::vector<assets::xyz_t>(2000)}},
    };
    EXPECT_EQ(Mod_Extradata(Load(Mesh(largest))).Triangles()[0].vertindex[2], 1999);
}

TEST(VertexNormals, AreEvenlySpreadUnitVectorsWithTheFixedRowsInPlace)
{
    const auto normal = [](int i) { return std::bit_cast<vec3_t>(r_avertexnormals[i]); };
    for (int i = 0; i < NUM_VERTEX_NORMALS; i++) {
        // Holds the cosine of the angle to the closest other normal, so the largest dot product
        // wins. A normal's product with itself would be 1 and hide the others, hence the skip.
        float nearest = -1;
        for (int j = 0; j < NUM_VERTEX_NORMALS; j++)
            nearest = j == i ? nearest : std::max(nearest, Dot(normal(i), normal(j)));
        EXPECT_NEAR(Length(normal(i)), 1, 1e-6) << i;
        EXPECT_NEAR(std::acos(nearest) * 180 / M_PI, 16, 3) << i; // a quarter of the icosahedron's 63 degrees
    }
    for (const auto& [index, row] : normal_table::FIXED_ROWS)
        EXPECT_THAT(r_avertexnormals[index], testing::Pointwise(testing::FloatNear(1e-6), row)) << index;
}

TEST_F(SpriteLoader, KeepsFramesAndGroups)
{
    const model_t& model = Load(Sprite(Spark()));
    // Half of the largest picture to each side: 16 wide gives 8, 24 high gives 12.
    EXPECT_EQ(model.mins, (vec3_t{-8, -8, -12}));
    EXPECT_EQ(model.maxs, (vec3_t{8, 8, 12}));

    const sprite_t& sprite = Mod_Sprite(model);
    const sprite_frame_t& single = sprite.frames[0].frames[0];
    // The file holds only the left and upper edge, -8 and 12. The others follow from the size: 12
    // - 24 is -12 and -8 + 16 is 8.
    EXPECT_EQ(std::tuple(single.up, single.down, single.left, single.right), std::tuple(12, -12, -8, 8));
    EXPECT_EQ(single.pixels[16 * 24 - 1], 15 + 3 * 23);
    EXPECT_EQ(sprite.frames[1].intervals[1], 0.1f);
    EXPECT_EQ(sprite.frames[1].frames[1].pixels[3], 9);
}

TEST_F(SpriteLoader, RefusesDamagedFiles)
{
    // The header takes 36 bytes, the first frame 20 and its 384 texels, and the second frame's
    // type 4, which puts the group's count at 444.
    constexpr size_t GROUP = 36 + (20 + 16 * 24) + 4;
    // A height of 1 << 28 times the width of 16 is 2^32, which is 0 in 32 bits, so a size check on
    // a wrapped product would miss it.
    const std::tuple<size_t, int, const char*> faults[] = {
        {4, 2, "has wrong version number (2 should be 1)"},
        {24, 0, "Invalid # of frames: 0"},
        {24, INT32_MAX, "too short"},
        {48, -16, "bad frame size"},
        {52, 1 << 28, "bad frame size"},
        {52, 30000, ""},
        {GROUP, -1, "bad group size"},
        {GROUP + 8, 0, "Mod_LoadSpriteGroup: interval<=0"},
    };
    for (const auto& [offset, value, message] : faults)
        ExpectRefused(Patched(Sprite(Spark()), offset, value), message);
}

TEST_F(ModelTable, AMissingModelIsFatalOnlyOnRequest)
{
    const std::string longest(127, 'x');
    Write(longest, Sprite(Spark()));
    EXPECT_NE(Mod_ForName(longest.c_str(), false), nullptr);
    // Were a name of 128 letters cut to 127, this would find the file written above.
    EXPECT_EQ(Mod_ForName((longest + "y").c_str(), false), nullptr);
    EXPECT_EQ(Mod_ForName("absent", false), nullptr);
    EXPECT_THAT(Printed(Mod_Print), HasSubstr(" : absent (!R)\n"));
    EXPECT_FATAL(Mod_ForName("absent", true), "Mod_NumForName: absent not found");
    EXPECT_FATAL(Mod_ForName("", false), "Mod_ForName: NULL name");
}

TEST_F(ModelTable, ALevelChangeRereadsASpriteButAMeshOnlyOnceItIsEvicted)
{
    model_t& mesh = Load(Mesh(Triangle()));
    const model_t& sprite = Load(Sprite(Spark()));
    // Lowering the frame count from 2 to 1 leaves a loadable file with unread bytes at its end, so
    // the count tells which version was read.
    Write(mesh.name, Patched(Mesh(Triangle()), 68, 1));
    Write(sprite.name, Patched(Sprite(Spark()), 24, 1));
    EXPECT_EQ(Mod_ForName(sprite.name, true)->numframes, 2);

    Mod_ClearAll();
    EXPECT_THAT(Printed(Mod_Print), HasSubstr(" : model0 (!R)\n"));
    EXPECT_EQ(Mod_ForName(sprite.name, true)->numframes, 1);
    // The mesh is still in the cache, so its new file is not looked at until the flush below.
    EXPECT_EQ(Mod_ForName(mesh.name, true)->numframes, 2);

    Cache_Flush_f();
    EXPECT_EQ(Mod_Extradata(mesh).Model().numframes, 1);

    Cache_Flush_f();
    // A reload must yield a mesh again; a sprite under the same name is fatal.
    Write(mesh.name, Sprite(Spark()));
    EXPECT_FATAL(Mod_Extradata(mesh), "Mod_Extradata: caching failed");
}

TEST_F(ModelTable, AFullTableReusesSlotsOfTheLastLevelAndSparesItsMeshes)
{
    std::vector<const model_t*> slots;
    slots.reserve(256);
    for (int i = 0; i < 256; i++)
        slots.push_back(&Load(i == 5 || i == 9 ? Sprite(Spark()) : Mesh(Triangle())));
    EXPECT_FALSE(Mod_HasRoomFor("one more"));
    EXPECT_TRUE(Mod_HasRoomFor(slots[255]->name));
    EXPECT_FATAL(Mod_ForName("one more", false), "mod_numknown == MAX_MOD_KNOWN");

    Mod_ClearAll();
    EXPECT_TRUE(Mod_HasRoomFor("one more"));
    // Sprites go first, the highest slot before the lower. Meshes follow from the lowest slot up,
    // since their cached data is still of use.
    for (const int reused : {9, 5, 0, 1})
        EXPECT_EQ(&Load(Mesh(Triangle())), slots[reused]);
}

TEST_F(ModelTable, AMissingModelKeepsNoSlotUnlessTheLevelHasNamedIt)
{
    std::vector<const model_t*> slots;
    slots.reserve(254);
    for (int i = 0; i < 254; i++)
        slots.push_back(&Load(Mesh(Triangle())));
    // Touching takes a slot without loading, so of 256 slots 255 are now held.
    Mod_TouchModel("touched");
    EXPECT_EQ(Mod_ForName("touched", false), nullptr);

    // More names than the table has slots, and the last slot is still there for a model that exists.
    for (int i = 0; i < 300; i++)
        EXPECT_EQ(Mod_ForName(("absent" + std::to_string(i)).c_str(), false), nullptr);
    const model_t& last = Load(Sprite(Spark()));
    EXPECT_EQ(last.type, MODEL_SPRITE);
    EXPECT_FALSE(Mod_HasRoomFor("absent0"));

    for (int i = 0; i < 254; i++)
        EXPECT_EQ(slots[i]->name, "model" + std::to_string(i)) << "held slots keep their models";
    EXPECT_THAT(Printed(Mod_Print), HasSubstr(" : touched (!P)\n"));
}

TEST_F(ModelTable, LoadsEveryModelOfTheSampleGame)
{
    const std::map<std::string, model_type_t> types{
        {".bsp", MODEL_BRUSH}, {".mdl", MODEL_ALIAS}, {".spr", MODEL_SPRITE}};
    std::map<model_type_t, int> counts;
    for (const auto& [name, bytes] : sample::GameFiles()) {
        if (const auto type = types.find(std::filesystem::path{name}.extension()); type != types.end()) {
            // Load() stores the bytes under a name without an extension, so the type must come
            // from the contents.
            EXPECT_EQ(Load(bytes).type, type->second) << name;
            counts[type->second]++;
        }
    }
    // Without this the test would pass if the sample game had no file of some type.
    EXPECT_EQ(counts.size(), types.size());
}

} // namespace
