// The view's rectangle, what it lists and leaves out, and the renderer's commands and reports.

#include <gmock/gmock.h>

#include "client/state.h"
#include "core/cvar.h"
#include "model/model.h"
#include "render/view.h"
#include "scene.h"
#include "server/state.h"

using namespace assets;
using testing::ContainsRegex;
using testing::HasSubstr;

namespace {

// Two rooms with no way between them, and a post in the first.
level_t TwoRooms()
{
    level_t level;
    level.brushes = Room({0, -128, 0}, {256, 128, 128}, {"near"});
    std::ranges::copy(Room({512, -128, 0}, {768, 128, 128}, {"far"}), std::back_inserter(level.brushes));
    level.brushes.push_back(Box({100, -16, 0}, {132, 16, 128}, {"post"}));
    level.entities.push_back({"crate", {}, {}, {Box({-8, -40, 0}, {8, 40, 16}, {"post"})}});
    level.textures = {{"near", image_t(16, 16, 10)}, {"far", image_t(16, 16, 20)}, {"post", image_t(16, 16, 30)}};
    return level;
}

const camera_t FIRST_ROOM{{16, 0, 64}};
const camera_t SECOND_ROOM{{528, 0, 64}};

TEST(View, TheRectangleFollowsTheViewSizeAndKeepsClearOfTheBar)
{
    const struct {
        const char* viewsize;
        const char* lcd_x;
        intermission_t intermission;
        std::array<int, 4> expected;
    } cases[] = {
        {"120", "0", INTERMISSION_NONE, {0, 0, 400, 216}},  {"50", "0", INTERMISSION_NONE, {100, 48, 200, 120}},
        {"77", "0", INTERMISSION_NONE, {48, 16, 304, 184}}, {"10", "0", INTERMISSION_NONE, {152, 80, 96, 56}},
        {"50", "0", INTERMISSION_SCORES, {0, 0, 400, 240}}, {"50", "1", INTERMISSION_NONE, {100, 24, 200, 60}},
    };
    Engine engine;
    for (const auto& [viewsize, lcd_x, intermission, expected] : cases) {
        Cvar_Set("viewsize", viewsize);
        Cvar_Set("lcd_x", lcd_x);
        cl.intermission = intermission;
        const vrect_t view = R_SetVrect({0, 0, 400, 240}, 24);
        EXPECT_EQ((std::array{view.x, view.y, view.width, view.height}), expected) << viewsize;
    }
}

TEST(View, WhatCannotBeSeenFromTheEyesLeafCostsNothing)
{
    Scene scene{TwoRooms()};
    const auto far_faces_reached = [&](const camera_t& camera) {
        scene.Draw(camera);
        return std::ranges::count_if(std::span(cl.world_model->surfaces, cl.world_model->numsurfaces), [](auto& face) {
            return face.vis_frame == r_framecount && face.texinfo->texture->name == std::string_view{"far"};
        });
    };
    EXPECT_EQ(far_faces_reached(FIRST_ROOM), 0);
    EXPECT_GE(far_faces_reached({{-500, 0, 64}}), 6) << "from outside, everything may be seen";
    EXPECT_EQ(far_faces_reached({{-500, 0, 64}, {0, 180, 0}}), 0) << "but not from behind";
}

TEST(View, AStaticEntityIsListedOnceWhileOneOfItsLeavesIsInSight)
{
    Scene scene{TwoRooms()};
    for (efrag_t& fragment : cl_efrags)
        fragment.entity_next = std::exchange(cl.free_efrags, &fragment);
    entity_t& placed = scene.Add("*1", {96, 0, 56});
    entity_t crate = placed;
    placed.model = nullptr;
    const auto times_listed = [&](const camera_t& camera) {
        scene.Draw(camera);
        return std::count(cl_visedicts, cl_visedicts + cl_numvisedicts, &crate);
    };

    R_AddEfrags(crate);
    ASSERT_TRUE(crate.efrags && crate.efrags->entity_next) << "it should straddle leaves";
    EXPECT_EQ(times_listed(FIRST_ROOM), 1);
    EXPECT_EQ(times_listed(SECOND_ROOM), 0);
    R_RemoveEfrags(crate);
    EXPECT_EQ(times_listed(FIRST_ROOM), 0);

    cl.free_efrags = nullptr;
    EXPECT_THAT(Printed([&] { R_AddEfrags(crate); }), HasSubstr("Too many efrags!\n"));
}

TEST(View, BackToFrontOrderSeesThroughThePostButOnlyAloneOnALocalServer)
{
    Scene scene{TwoRooms()};
    for (const auto& [local, players, colour] : {std::tuple{true, 1, 10}, {false, 1, 30}, {true, 2, 30}}) {
        sv.active = local;
        cl.maxclients = players;
        Cvar_Set("r_draworder", "1");
        EXPECT_EQ(scene.Draw(FIRST_ROOM).At(200, 120).colour, colour) << local << players;
    }
}

TEST(View, ReportsHaveTheirFormsAndTheGraphStaysInTheView)
{
    Scene scene{TwoRooms()};
    const camera_t at_wall{{760, 0, 64}};
    Cvar_Set("r_timegraph", "1");
    Cvar_Set("r_graphheight", "5000");
    const picture_t view = scene.Draw(at_wall);
    EXPECT_EQ(view.Count(0x30) + view.Count(0xFF), 100 * 239);

    for (const char* report : {"r_speeds", "r_dspeeds", "r_numsurfs", "r_numedges", "r_polymodelstats"})
        Cvar_Set(report, "1");
    scene.Draw(at_wall);
    EXPECT_THAT(Printed([&] { scene.Draw(at_wall); }),
                testing::MatchesRegex("Used 3 of 801 surfs; 3 max\nUsed 1 of 2400 edges; 1 max\n"
                                      "  0 polygon model drawn\n"
                                      "[ 0-9.]+ ms +[0-9]+/  1/  1 poly   0 surf\n"
                                      "[ 0-9.]+p[ 0-9]+w[ 0-9.]+b[ 0-9]+s[ 0-9.]+e[ 0-9.]+v\n"));
}

TEST(View, TimerefreshNeedsALevel)
{
    Engine engine;
    EXPECT_THAT(engine.Run("timerefresh"), HasSubstr("no level"));
    engine.Map("start");
    EXPECT_THAT(engine.Run("timerefresh"), ContainsRegex("[0-9.]+ seconds \\([0-9.]+ fps\\)"));
    engine.Run("disconnect");
    EXPECT_THAT(engine.Run("timerefresh"), HasSubstr("no level"));
}

TEST(View, IsRefusedFromDeepInTheStack)
{
    Scene scene{TwoRooms()};
    const auto draw_from_deep = [&] {
        volatile auto* ballast = static_cast<char*>(alloca(100'000));
        ballast[0] = 0;
        scene.Draw(FIRST_ROOM);
    };
    EXPECT_FATAL(draw_from_deep(), "R_RenderView: called without enough stack");
}

} // namespace
