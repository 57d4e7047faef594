// The world and the brush entities, against the ray caster.

#include <random>

#include <gmock/gmock.h>

#include "client/state.h"
#include "core/cvar.h"
#include "model/model.h"
#include "render/render.h"
#include "sample/levels.h"
#include "scene.h"
#include "wild_numbers.h"

using namespace assets;

namespace {

level_t EmptyRoom(xyz_t mins, xyz_t maxs, double texture_scale = 1)
{
    level_t level;
    level.brushes = Room(mins, maxs, {"m1", texture_scale});
    for (int material = 1; material <= 12; material++)
        level.textures["m" + std::to_string(material)] = Squares(material);
    for (int slab = 0; slab < 6; slab++)
        for (brush_side_t& side : level.brushes[slab].sides)
            side.mapping.texture = "m" + std::to_string(slab + 1);
    return level;
}

level_t Hall()
{
    level_t level = EmptyRoom({-320, -256, 0}, {320, 256, 192});
    level.brushes.push_back(Box({96, -40, 0}, {160, 24, 192}, {"m7", 1, 5, 11}));
    level.brushes.push_back(Ramp({-64, 96, 0}, {128, 192, 80}, {1, 0, 0}, {"m8"}));
    level.brushes.push_back(Prism({40, -150, 0}, 40, 100, 7, {"m9", 0.5}));
    level.entities.push_back({"bar", {-100, 0, 100}, {}, {Box({-90, -12, -20}, {90, 12, 20}, {"m10"})}});
    level.entities.push_back({"door", {}, {}, {Box({-16, -48, 0}, {16, 48, 96}, {"m11"})}});
    return level;
}

class FrameSize : public testing::TestWithParam<std::pair<int, int>> {
protected:
    arguments_t arguments{"-winsize", std::to_string(GetParam().first), std::to_string(GetParam().second)};
};

INSTANTIATE_TEST_SUITE_P(World, FrameSize,
                         testing::Values(std::pair{320, 200}, std::pair{400, 240}, std::pair{640, 480},
                                         std::pair{1280, 1024}),
                         [](const auto& size) { return "Width" + std::to_string(size.param.first); });

TEST_P(FrameSize, EveryViewAndFieldOfViewMatchesTheRayCaster)
{
    const camera_t cameras[] = {
        {{-250, 0, 50}, {0, 0, 0}},           {{-200, -180, 70}, {12, 33, 0}}, {{260, 200, 150}, {35, 221, -17}},
        {{0, 20, 40}, {-90, 10, 0}},          {{-250, 30, 60}, {2, 7, 0}, 10}, {{-250, 30, 60}, {-5, -14, 4}, 60},
        {{-60, -120, 46}, {10, -25, 0}, 120}, // close to the texture at half scale
        {{-100, 10, 90}, {8, 20, 30}, 170},
    };
    const level_t level = Hall();
    Scene scene{level, arguments};
    for (const camera_t& camera : cameras)
        scene.ExpectLike(camera, {World(level)});
}

TEST_P(FrameSize, FarWallsAreWhereTheyBelongInPlaceTextureAndDepth)
{
    level_t level = EmptyRoom({-4000, -4000, -2000}, {4000, 4000, 2000}, 16);
    level.brushes.push_back(Box({-3000, -3900, -2000}, {-2900, -3400, -1500}, {"m7", 4}));
    level.entities.push_back({"far", {3000, 3000, 0}, {}, {Box({-600, -600, -600}, {600, 600, 600}, {"m8", 16})}});
    Scene scene{level, arguments};
    scene.Add("*1", {3000, 3000, 0}, {0, 20, 0});

    const std::vector shapes{World(level), Placed(level, 0, {3000, 3000, 0}, {0, 20, 0})};
    scene.ExpectLike({{-3950, 0, 0}, {0, 0, 0}}, shapes);
    scene.ExpectLike({{-3500, -3400, -1000}, {-4, 41, 0}}, shapes);
    scene.ExpectLike({{3000, -2000, 0}, {0, 9, 0}}, shapes); // nearly head on, where the steps of 1/z are smallest
}

TEST(World, BrushEntitiesAreDrawnMovedTurnedAndCutByWhatStandsInFront)
{
    const level_t level = Hall();
    Scene scene{level};
    entity_t& bar = scene.Add("*1", {});
    entity_t& door = scene.Add("*2", {});

    const struct {
        xyz_t bar, bar_angles, door;
    } cases[] = {
        {{-100, 0, 150}, {}, {-60, 30, 8}},           // both free
        {{60, 60, 120}, {0, 90, 0}, {128, 40, 30}},   // the door is half in the pillar
        {{70, 70, 110}, {0, -50, 0}, {0, -100, -40}}, // only its turn takes the bar into the pillar
        {{-150, -40, 90}, {25, 130, 40}, {-235, 70, 0}},
    };
    for (const auto& [origin, angles, door_origin] : cases) {
        bar.origin = ToVec3(origin);
        bar.angles = ToVec3(angles);
        door.origin = ToVec3(door_origin);
        const std::vector shapes{World(level), Placed(level, 0, origin, angles), Placed(level, 1, door_origin, {})};
        scene.ExpectLike({{-280, -10, 60}, {0, 5, 0}}, shapes);
        scene.ExpectLike({{290, 130, 130}, {15, 195, 0}}, shapes);
    }

    Cvar_Set("r_drawentities", "0");
    scene.ExpectLike({{-280, -10, 60}}, {World(level)});
}

// Long faces, an eye close to them, and a room far from the origin all magnify the clipper's rounding.
TEST_P(FrameSize, AClosedRoomShowsNoBackground)
{
    const level_t level = EmptyRoom({-4000, 3700, 3000}, {4000, 3900, 3128}, 16);
    Scene scene{level, arguments};

    WildNumbers dice;
    for (int i = 0; i < 24000 / vid.height; i++) {
        const camera_t camera{
            {dice.Between(-3990, 3990), i % 2 ? 3884 : dice.Between(3701, 3899), dice.Between(3001, 3127)},
            {dice.Between(-40, 40), dice.Between(0, 360), i % 3 ? 0 : dice.Between(-80, 80)},
            i % 4 ? 90 : dice.Between(10, 170)};
        EXPECT_EQ(scene.Draw(camera).Count(BACKGROUND_COLOUR), 0) << camera;
    }
}

// Wherever the eye can be, no face is lost. Once in some hundred views, a back face is so nearly edge on that rounding
// opens it by a fraction of a pixel, and a few pixels along it see out of the level.
TEST(World, ARealLevelShowsNoBackground)
{
    const auto is_background = [](const hit_t& pixel) {
        return pixel.colour == BACKGROUND_COLOUR && pixel.depth == 32768.0 / -29492;
    };
    Scene scene{sample::StartSource()};
    const model_t& world = *cl.world_model;

    WildNumbers dice;
    ptrdiff_t stray_pixels = 0;
    for (int views = 0; views < 300;) {
        camera_t camera{{}, {dice.Between(-60, 60), dice.Between(0, 360), 0}};
        for (int axis = 0; axis < 3; axis++)
            camera.origin[axis] = dice.Between(world.mins[axis], world.maxs[axis]);
        if (Mod_PointInLeaf(ToVec3(camera.origin), &world)->contents == CONTENTS_EMPTY) {
            stray_pixels += std::ranges::count_if(scene.Draw(camera).pixels, is_background);
            views++;
        }
    }
    EXPECT_LE(stray_pixels, 10);
}

TEST(World, ABudgetThatRunsOutIsReportedAndALargerOneDrawsAll)
{
    level_t level = EmptyRoom({0, -512, 0}, {1024, 512, 256});
    level.with_visibility = false;
    for (int x = 0; x < 4; x++)
        for (int y = -6; y < 6; y++)
            level.brushes.push_back(Prism({400.0 + 70 * x, 30.0 + 70 * y, 0}, 12, 40, 5, {"m7"}));
    const camera_t camera{{10, 0, 200}, {15, 0, 0}};
    Scene scene{level};
    Cvar_Set("r_reportsurfout", "1");
    Cvar_Set("r_reportedgeout", "1");

    const auto draw_with = [&](const char* surfaces, const char* edges) {
        Cvar_Set("r_maxsurfs", surfaces);
        Cvar_Set("r_maxedges", edges);
        R_NewMap();
        return Printed([&] { scene.Draw(camera); });
    };
    EXPECT_THAT(draw_with("1", "9000"), testing::MatchesRegex("Short [0-9]+ surfaces\n"));
    EXPECT_THAT(draw_with("3000", "1"), testing::MatchesRegex("Short roughly [0-9]+ edges\n"));
    EXPECT_EQ(draw_with("3000", "9000"), "");
    scene.ExpectLike(camera, {World(level)});
}

// Whatever is drawn, the frame around a small view must stay as it was. The sanitizers watch the other buffers.
TEST(World, NoViewEntityOrLevelTakesADrawerOutOfTheView)
{
    constexpr uint8_t UNTOUCHED = 251;
    constexpr double ODD[] = {NAN, INFINITY, -INFINITY, 1e30, -3e9, 40000, -4097, 1e-30, 0, 96};

    level_t level = Hall();
    level.textures["sky"] = image_t(256, 128, 1);
    level.textures["*water"] = Squares(12);
    level.brushes[5] = Painted(level.brushes[5], {0, 0, -1}, {"sky"});
    level.brushes.push_back(Box({-320, -256, 0}, {320, 256, 30}, {"*water"}, contents_t::WATER));
    level.ambient = 100;
    Scene scene{level};
    Cvar_Set("viewsize", "50");
    entity_t& bar = scene.Add("*1", {});

    std::mt19937 random{2};
    const auto number = [&] { return random() % 12 == 0 ? ODD[random() % 10] : random() % 3600 / 20.0; };
    const auto vector = [&] { return xyz_t{number(), number(), number()}; };
    const model_t& world = *cl.world_model;
    for (int i = 0; i < 1500; i++) {
        if (i > 1000) { // the level itself falls apart
            const vec3_t vertex = ToVec3(vector());
            const int which = static_cast<int>(random() % world.numvertexes);
            world.vertexes[which] = vertex;
            world.vertexes_fxp[which][random() % 3] = static_cast<int32_t>(random());
            world.texinfo[random() % world.numtexinfo].vecs[i % 2].direction = vertex;
            std::swap(world.surfedges[random() % world.numsurfedges], world.surfedges[random() % world.numsurfedges]);
        }
        bar.origin = ToVec3(vector());
        bar.angles = ToVec3(vector());
        cl.time = number() - 20;
        cl_dlights[0] = {ToVec3(vector()), static_cast<float>(number()), INFINITY, 0, static_cast<float>(-number())};

        std::fill_n(vid.buffer, vid.row_bytes * vid.height, UNTOUCHED);
        const camera_t camera{vector(), vector(), number()};
        const picture_t view = scene.Draw(camera);
        ASSERT_EQ(std::count(vid.buffer, vid.buffer + vid.row_bytes * vid.height, UNTOUCHED) - view.Count(UNTOUCHED),
                  vid.row_bytes * vid.height - view.width * view.height)
            << camera;
    }
}

// In one leaf their keys are equal, and only depth can tell them apart.
TEST(World, TheNearerOfTwoBrushEntitiesInOneLeafShowsWhicheverIsListedFirst)
{
    level_t level = EmptyRoom({-320, -256, 0}, {320, 256, 192});
    for (const char* texture : {"m7", "m8"})
        level.entities.push_back({"slab", {}, {}, {Box({0, -32, 64}, {8, 32, 128}, {texture})}});
    Scene scene{level};
    entity_t& first = scene.Add("*1", {});
    entity_t& second = scene.Add("*2", {});

    for (const double offset : {-40, 40}) {
        const xyz_t first_origin{offset, 10, 0};
        const xyz_t second_origin{-offset, -10, 10};
        first.origin = ToVec3(first_origin);
        second.origin = ToVec3(second_origin);
        scene.ExpectLike({{-200, 0, 96}},
                         {World(level), Placed(level, 0, first_origin, {}), Placed(level, 1, second_origin, {})});
    }
}

TEST(World, ASplitFaceWithTooManyEdgesIsDroppedAndOneWithNoneIsFatal)
{
    Scene scene{Hall()};
    model_t& door = *scene.Add("*2", {128, 40, 30}).model; // half in the pillar
    std::vector surfedges(1001, door.surfedges[door.surfaces[door.first_surface].firstedge]);
    door.surfedges = surfedges.data();
    const auto draw_with_edges = [&](int count) {
        for (bsp_surface_t& face : std::span(door.surfaces + door.first_surface, door.surface_count)) {
            face.firstedge = 0;
            face.numedges = count;
        }
        scene.Draw({{-280, -10, 60}});
    };

    EXPECT_THAT(Printed([&] { draw_with_edges(1001); }), testing::HasSubstr("Out of edges for bmodel\n"));
    EXPECT_FATAL(draw_with_edges(0), "no edges in bmodel");
}

TEST(World, AFaceWhoseTextureHasNoAreaIsDrawnFlat)
{
    level_t level = EmptyRoom({-64, -64, -64}, {64, 64, 64});
    for (brush_side_t& side : level.brushes[1].sides)
        side.mapping.axes[0] = {};
    Scene scene{level};
    const picture_t view = scene.Draw({{32, 0, 0}});
    EXPECT_EQ(view.Count(2 * 16), view.width * view.height);
}

} // namespace
