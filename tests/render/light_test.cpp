// Light maps, styles, dynamic lights, the light probe, texture animation and the surface cache.

#include <gmock/gmock.h>

#include "client/state.h"
#include "core/cvar.h"
#include "core/text.h"
#include "render/render.h"
#include "render/reports.h"
#include "render/world/light.h"
#include "render/world/surface_cache.h"
#include "scene.h"

using namespace assets;

namespace {

// Looks straight down, so the centre pixel shows the point right below the eye.
const camera_t DOWNWARD{{0, 0, 100}, {90, 0, 0}};

// Its texture is colour 0, so a pixel's value is the row of the colour map that lit it.
level_t PlainRoom(double ambient)
{
    level_t level;
    level.brushes = Room({-256, -256, 0}, {256, 256, 128}, {"plain"});
    level.textures["plain"] = image_t(16, 16, 0);
    level.ambient = ambient;
    return level;
}

int Row(double light)
{
    // Full light of 255 is row 0 and no light is row 63. Light beyond 255 would give a negative
    // row, which the clamp brings back to 0.
    return std::clamp(static_cast<int>((255 - light) / 4), 0, 63);
}

void SetStyle(int style, const char* letters)
{
    CopyText(cl_lightstyle[style].map, letters);
    cl_lightstyle[style].length = K_strlen(letters);
}

int CentreColour(Scene& scene, const camera_t& camera = DOWNWARD)
{
    return scene.Draw(camera).At(200, 120).colour;
}

// The most rows by which the floor differs from the given light.
int WorstRow(Scene& scene, const level_t& level, const std::function<double(xyz_t)>& light)
{
    const picture_t drawn = scene.Draw(DOWNWARD);
    // The shader works out the light at the exact point that a ray hits, and turns it into a row.
    // As the walls are colour 0, that compares directly with the drawn pixel.
    const shader_t shader = [&](const side_hit_t& hit) { return Row(light(hit.ray.At(hit.depth))); };
    const picture_t expected = Cast(DOWNWARD, {World(level, shader)}, drawn);
    int worst = 0;
    for (size_t i = 0; i < drawn.pixels.size(); i++)
        worst = std::max(worst, std::abs(drawn.pixels[i].colour - expected.pixels[i].colour));
    return worst;
}

TEST(Light, ALampLightsTheFloorAtEveryMipLevelAndTheProbeAgrees)
{
    constexpr xyz_t LAMP{30, -50, 60};
    level_t level = PlainRoom(20);
    level.lights.push_back({LAMP, 200, 250, 1});
    Scene scene{level};
    SetStyle(1, "k");
    const auto light = [&](xyz_t point) {
        const double distance = Length(LAMP - point);
        // Style "k" is ten letters past "a" at 22 each, hence 220 / 256. The lamp's 200 fades
        // evenly to nothing at 250 units, and is scaled by how squarely it meets the floor. Right
        // below the lamp, 60 units away, that makes 20 + 171.9 * 0.76, about 151.
        return 20 + 220.0 / 256 * 200 * (1 - distance / 250) * (1 + LAMP.z / distance) / 2;
    };

    for (const char* mip : {"0", "1", "2", "3"}) {
        Cvar_Set("d_mipcap", mip);
        // At the smaller mip levels a texel spans 4 or 8 units, so the light changes in coarser
        // steps and more rows of error are allowed.
        EXPECT_LE(WorstRow(scene, level, light), mip[0] < '2' ? 1 : 3) << "mip " << mip;
    }
    // The probe stands beside and above each point, but is expected to give the light of the point
    // itself.
    for (const xyz_t sample : {xyz_t{32, -48, 0}, {-64, 32, 0}, {128, -96, 0}})
        EXPECT_NEAR(R_LightPoint(ToVec3(sample + xyz_t{8, -8, 40})), light(sample), 3);

    Cvar_Set("r_ambient", "40");
    scene.Draw(DOWNWARD);
    EXPECT_EQ(R_LightPoint({0, 0, -500}), 40) << "over the void";
}

// A slab's top is lit by style 2 alone, from a lamp 36 above it: 200 * (1 - 36 / 200) = 164. A lamp of style 1
// halfway between the slab's bottom and the floor gives each of them 200 * (1 - 24 / 240) = 180, and at "m" (264)
// that reads 180 * 264 >> 8 = 185, whichever of the two the probe meets next. The slab's bottom splits the level
// before its top does, so the top lies on the near side of that split.
TEST(Light, TheProbeLooksThroughAFaceThatGivesLessThanNoLight)
{
    level_t level = PlainRoom(0);
    level.brushes.push_back(Box({-64, -64, 48}, {64, 64, 64}, {"plain"}));
    level.lights.push_back({{0, 0, 100}, 200, 200, 2});
    level.lights.push_back({{0, 0, 24}, 200, 240, 1});
    Scene scene{level};
    SetStyle(1, "m");

    // "b" gives 22 and "a" gives 0, which still counts as an answer. The character before "a"
    // gives -22, and "\x80" is far below zero as a signed char; for both the probe must go on to
    // the next face.
    for (const auto& [letters, light] : {std::pair{"b", 164 * 22 >> 8}, {"a", 0}, {"`", 185}, {"\x80", 185}}) {
        SetStyle(2, letters);
        scene.Draw(DOWNWARD);
        EXPECT_NEAR(R_LightPoint({8, -8, 80}), light, 1) << letters;
    }
}

TEST(Light, StylesFollowTheClockAndStayInsideTheColourMap)
{
    Scene scene{PlainRoom(100)};
    // A letter lasts a tenth of a second: at 100.45 the index is 1004 % 3 = 2, so "z" gives 100 *
    // 550 / 256, about 215. No letters at all leave the light as it is, and letters below "a" must
    // not go past the darkest row. In "ggg" every letter is the same, so the odd times only ask
    // that some valid letter is picked.
    const struct {
        const char* letters;
        double time;
        double light;
    } cases[] = {
        {"", 3, 100},         {"am", 0.05, 0},    {"am", 0.15, 100 * 264 / 256.0},
        {"amz", 100.45, 215}, {"!", 0, 0},        {"\xff", 0, 0},
        {"ggg", -7.77, 51.6}, {"ggg", NAN, 51.6}, {"ggg", -1e300, 51.6},
    };
    for (const auto& [letters, time, light] : cases) {
        SetStyle(0, letters);
        cl.time = time;
        EXPECT_EQ(CentreColour(scene), Row(light)) << letters << " at " << time;
    }

    Cvar_Set("r_fullbright", "1");
    EXPECT_EQ(CentreColour(scene), 0);
}

TEST(Light, ADynamicLightAddsToTheFloorUntilItDies)
{
    const level_t level = PlainRoom(30);
    Scene scene{level};
    cl.time = 2;
    // A light still shines at the very moment of its `die_time`.
    cl_dlights[31] = {.origin = {32, 16, 40}, .radius = 150, .die_time = 2};
    const auto lit = [](xyz_t point) {
        const auto [less, more] = std::minmax({std::abs(point.x - 32), std::abs(point.y - 16)});
        // Distance along the floor is the longer side plus half the shorter, and the light's
        // height of 40 comes off its radius. A point 60 and 20 away gets 150 - 40 - 70 = 40 on top
        // of the 30.
        return 30 + std::max(150 - 40 - (more + less / 2), 0.0);
    };
    EXPECT_LE(WorstRow(scene, level, lit), 2);

    cl.time = 2.01;
    // No row may differ, so the floor must be lit anew and not keep the dead light.
    EXPECT_EQ(WorstRow(scene, level, [](xyz_t) { return 30; }), 0);
}

TEST(Light, ADynamicLightReachesABrushEntity)
{
    level_t level = PlainRoom(30);
    level.entities.push_back({"lift", {}, {}, {Box({-32, -32, 0}, {32, 32, 16}, {"plain"})}});
    Scene scene{level};
    scene.Add("*1", {});
    // The light hangs 40 above the lift's top, which is at 16.
    cl_dlights[0] = {.origin = {0, 0, 56}, .radius = 150, .die_time = 1};
    EXPECT_NEAR(CentreColour(scene), Row(30 + 150 - 40), 1);
}

// The view's scale is 200, so a texel is 100 / depth pixels by the measure that the thresholds 1, 0.4 and 0.2 use.
TEST(SurfaceCache, AFartherFaceIsBuiltAtASmallerMipLevel)
{
    level_t level = PlainRoom(0);
    level.brushes = Room({-64, -64, 0}, {64, 64, 1024}, {"plain"});
    Scene scene{level};
    vid.aspect = 1;
    const std::span faces(cl.world_model->surfaces, cl.world_model->numsurfaces);
    // A plane of type 2 faces along z, and the distance of 0 tells the floor from the ceiling at
    // 1024.
    const auto floor =
        std::ranges::find_if(faces, [](auto& face) { return face.plane->type == 2 && face.plane->dist == 0; });

    // The levels change at depths 100, 250 and 500, and the heights lie one unit to either side of
    // each.
    for (const auto& [height, mip] : {std::pair{99.0, 0}, {101, 1}, {249, 1}, {251, 2}, {499, 2}, {501, 3}}) {
        // Without this, a block from an earlier height could pass for one that this frame built.
        D_FlushCaches();
        scene.Draw({{0, 0, height}, {90, 0, 0}});
        ASSERT_TRUE(floor->cache_spots[mip]) << height;
        EXPECT_EQ(floor->cache_spots[mip]->width, 128 >> mip);
    }
}

TEST(SurfaceCache, GrowsWithTheFrameBeyond64000Pixels)
{
    EXPECT_EQ(D_SurfaceCacheForRes(96, 50), 614400);
    EXPECT_EQ(D_SurfaceCacheForRes(320, 200), 614400);
    // The frame has 96000 pixels, 32000 beyond the limit, and each of those adds 3 bytes to the
    // 614400.
    EXPECT_EQ(D_SurfaceCacheForRes(400, 240), 710400);
}

TEST(SurfaceCache, TexturesAnimateByTimeAndByTheEntitysFrame)
{
    level_t level = PlainRoom(0);
    level.entities.push_back({"button", {}, {}, {Box({-32, -32, 0}, {32, 32, 16}, {"+0lamp"})}});
    // The frames differ in size as well as colour, so a block made for one does not fit the next.
    level.textures["+0lamp"] = image_t(16, 16, 10);
    level.textures["+1lamp"] = image_t(32, 16, 11);
    level.textures["+2lamp"] = image_t(16, 48, 12);
    level.textures["+alamp"] = image_t(16, 16, 20);
    Scene scene{level};
    entity_t& button = scene.Add("*1", {});

    // A frame lasts 0.2 seconds and there are three: 0.55 is in the third, and 60.05 is step 300,
    // the first again.
    for (const auto& [time, colour] : {std::pair{0.15, 10}, {0.25, 11}, {0.55, 12}, {60.05, 10}}) {
        cl.time = time;
        EXPECT_EQ(CentreColour(scene), colour) << time;
    }
    for (const double time : {-0.35, -HUGE_VAL, double{NAN}}) {
        cl.time = time;
        // Any of the three frames will do here, as long as it is a valid one.
        EXPECT_NEAR(CentreColour(scene), 11, 1) << time;
    }
    // A nonzero frame switches to the "+a" sequence. Its single texture is right at any time, even
    // the NaN left by the loop.
    button.frame = 1;
    EXPECT_EQ(CentreColour(scene), 20);
}

TEST(SurfaceCache, KeepsBlocksWhileItCanAndReportsThrashingWhenItCannot)
{
    level_t level = PlainRoom(0);
    level.textures["plain"] = Squares(3);
    Scene scene{level, {"-surfcachesize", "80"}};
    const camera_t one_face{{100, 100, 8}, {90, 0, 0}};
    const camera_t whole_room{{-250, -250, 64}, {0, 45, 0}};

    scene.Draw(one_face);
    c_surf = 0;
    scene.Draw(one_face);
    // No surface was built for the second picture, so its blocks came from the cache.
    EXPECT_EQ(c_surf, 0);
    EXPECT_FALSE(r_cache_thrash);

    Cvar_Set("d_mipscale", "0"); // every face at full size
    for (int i = 0; i < 3; i++) {
        // The picture must stay right although the cache is too small for all the faces of one
        // frame.
        scene.ExpectLike(whole_room, {World(level)});
        EXPECT_TRUE(r_cache_thrash);
    }

    // A local array would be gone before `scene`, which was declared earlier, is destroyed.
    static uint8_t too_small[1024];
    D_FlushCaches();
    // Starts at an odd offset, so the cache also has to cope with memory that is not aligned.
    D_InitCaches(too_small + 1, sizeof too_small - 1);
    EXPECT_FATAL(scene.Draw(one_face), "> cache size");
}

} // namespace
