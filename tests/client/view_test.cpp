// Where the eye is put, and how the palette is tinted.

#include <cmath>
#include <numbers>
#include <numeric>

#include <SDL.h>
#include <gmock/gmock.h>

#include "client/view.h"
#include "core/host_state.h"
#include "model/brush.h"
#include "net/player_stats.h"
#include "platform/video.h"
#include "render/render.h"
#include "support/viewer.h"
#include "ui/screen.h"

namespace {

// Added to each axis of the eye's position, but not to the weapon's, nor where the eye is held at
// its limits or put by an intermission.
constexpr float OFF_GRID = 1.0f / 32;

// A player at the level's start, looking east, with the eye 22 units above the body's origin.
struct View : testing::Test {
    // The viewer is built before this body runs, so these values replace what it set up. The eye
    // stands at 24 + 22 = 46, and the fixed frame time makes the fading of flash and kick
    // predictable.
    View()
    {
        cl.view_height = 22;
        cl_entities[1].origin = {-576, 0, 24};
        host_frametime = 0.05;
    }

    Viewer viewer;
};

TEST_F(View, LeansIntoAStrafeAndLiesDownDead)
{
    // Facing east, right is -y. The roll grows with the sideways speed, 1 degree at 100, and stops
    // at 2: a speed of 300 does not give 3.
    for (const auto& [rightward, roll] : {std::pair{100.0f, 1.0f}, {300, 2}, {-300, -2}}) {
        cl.velocity = {0, -rightward, 0};
        V_RenderView();
        EXPECT_FLOAT_EQ(r_refdef.view_angles[ROLL], roll);
    }
    cl.stats[STAT_HEALTH] = 0;
    V_RenderView();
    EXPECT_EQ(r_refdef.view_angles[ROLL], 80);
}

TEST_F(View, BobsWithSpeedAndStaysInsideTheBody)
{
    cl.velocity = {100, 0, 0};
    // A bob cycle lasts 0.6 seconds: the times are its start, its first quarter (sine 1) and its
    // third (sine -1).
    for (const auto& [time, bob] : {std::pair{0.6, 0.6}, {0.75, 2.0}, {1.05, -0.8}}) { // 2 * (0.3 + 0.7 * sine)
        cl.time = time;
        V_RenderView();
        EXPECT_NEAR(r_refdef.view_org.z, 46 + OFF_GRID + bob, 1e-3) << time;
    }
    Cvar_Set("scr_ofsx", "100");
    Cvar_Set("scr_ofsz", "100");
    V_RenderView();
    // The offsets of 100 are cut to 14 ahead of the body (-576 + 14) and 30 above it (24 + 30).
    EXPECT_EQ(r_refdef.view_org, (vec3_t{-562, OFF_GRID, 54}));
}

TEST_F(View, FollowsTheBodyUpAStepAtASteadySpeed)
{
    // This call lets the view take note of the old height; the step is measured against it.
    V_RenderView();
    cl.on_ground = true;
    cl.old_time = cl.time - 0.0625;
    cl_entities[1].origin.z += 18;
    // The lag starts at 12, not at the full 18, and shrinks by 5 a call: 80 units a second over
    // 0.0625 seconds.
    for (const float lag : {12, 7, 2, 0}) {
        V_RenderView();
        EXPECT_EQ(r_refdef.view_org.z, 64 + OFF_GRID - lag);
    }
}

TEST_F(View, DamageFlashesAndKicksAwayFromItsSource)
{
    const Message blow = Message().Byte(svc_damage, 0, 60).Position(-576, -100, 24); // from the right
    viewer.Receive(blow);
    viewer.Receive(blow);
    // A blow of 60 adds 90 percent, so two would make 180, which is cut to 150. The kick does not
    // add up: its roll is that of one blow, 30 * 0.6 = 18 degrees, and a frame of 0.05 seconds
    // takes a tenth off.
    const cshift_t& flash = cl.color_shifts[CSHIFT_DAMAGE];
    EXPECT_THAT(flash.dest_color, testing::ElementsAre(255, 0, 0));
    EXPECT_EQ(flash.percent, 150);

    V_RenderView();
    V_UpdatePalette();
    EXPECT_EQ(flash.percent, 143);
    EXPECT_FLOAT_EQ(r_refdef.view_angles[ROLL], 30 * 0.6f);
    V_RenderView();
    EXPECT_FLOAT_EQ(r_refdef.view_angles[ROLL], 30 * 0.6f * 0.9f);
}

TEST_F(View, LavaTintsThePaletteBeforeTheFixedGamma)
{
    Cvar_Set("gamma", "2");
    V_SetContentsColor(CONTENTS_LAVA);
    V_UpdatePalette();
    const auto expected = [](int base, int tint) {
        // For base 0 and tint 255: 255 * 150 / 256 is 149 rounded down, and the root curve lifts
        // that to 195.
        const double blended = std::floor(base + (tint - base) * 150 / 256.0);
        return static_cast<int>(255 * std::sqrt((blended + 0.5) / 255.5) + 0.5);
    };
    // Pixel i holds colour index i, so the first row of the display shows the whole palette in
    // order.
    std::iota(vid.buffer, vid.buffer + 256, 0);
    VID_Update(nullptr);
    const SDL_Surface& display = *SDL_GetVideoSurface();
    for (int i = 0; i < 256; i++) {
        const uint8_t* base = host_basepal + i * 3;
        ASSERT_EQ(static_cast<const uint16_t*>(display.pixels)[i],
                  SDL_MapRGB(display.format, expected(base[0], 255), expected(base[1], 80), expected(base[2], 0)))
            << i;
    }
}

TEST_F(View, TheFirstPowerUpHeldTintsIt)
{
    // Each pair drops the winner of the row before, which proves the order of precedence. With a
    // key alone the percentage falls to 0, but the last colour stays behind.
    const std::pair<int, std::vector<int>> cases[] = {
        {ITEM_QUAD | ITEM_SUIT, {0, 0, 255, 30}},
        {ITEM_SUIT | ITEM_INVISIBILITY, {0, 255, 0, 20}},
        {ITEM_INVISIBILITY | ITEM_INVULNERABILITY, {100, 100, 100, 100}},
        {ITEM_INVULNERABILITY, {255, 255, 0, 30}},
        {ITEM_KEY1, {255, 255, 0, 0}},
    };
    for (const auto& [items, tint] : cases) {
        cl.items = items;
        V_UpdatePalette();
        const auto& [color, percent] = cl.color_shifts[CSHIFT_POWERUP];
        EXPECT_EQ((std::vector{color[0], color[1], color[2], percent}), tint);
    }
}

TEST_F(View, TheWeaponFollowsTheLookButNotTheKick)
{
    cl.stats[STAT_WEAPON_MODEL] = PLAYER_MODEL;
    cl.view_angles = {10, 30, 0};
    cl.kick_angles = {-2, 0, 0};
    for (const auto& [size, rise] : {std::pair{"120", 0.0f}, {"100", 2}, {"80", 0.5f}}) {
        Cvar_Set("viewsize", size);
        V_RenderView();
        EXPECT_EQ(cl.weapon_entity.origin, (vec3_t{-576, 0, 46 + rise}));
    }
    EXPECT_EQ(cl.weapon_entity.model, cl.model_precache[PLAYER_MODEL]);
    // The model's pitch has the opposite sign to the view's. The kick of -2 shows only in the
    // view: 10 - 2 = 8.
    EXPECT_EQ(cl.weapon_entity.angles, (vec3_t{-10, 30, 0}));
    EXPECT_EQ(r_refdef.view_angles, (vec3_t{8, 30, 0}));
}

TEST_F(View, AnIntermissionSwaysAboutTheBodyWithNoWeapon)
{
    cl.weapon_entity.model = cl.model_precache[PLAYER_MODEL];
    cl_entities[1].angles = {20, 90, 0};
    cl.intermission = INTERMISSION_SCORES;
    cl.time = std::numbers::pi / 2;
    V_RenderView();
    EXPECT_EQ(cl.weapon_entity.model, nullptr);
    EXPECT_EQ(r_refdef.view_org, cl_entities[1].origin);
    // The sway at this time adds 0.3 * sin(pi / 2) to the pitch, nothing to the yaw, and 0.1 *
    // sin(pi / 4) = 0.0707 to the roll.
    EXPECT_NEAR(Length(r_refdef.view_angles - vec3_t{20.3f, 90, 0.0707f}), 0, 1e-4);
}

TEST_F(View, TheChaseCameraStandsBehindAndAbove)
{
    Cvar_Set("chase_active", "1");
    cl.view_angles = {45, 0, 0}; // at the floor, 46 units ahead
    V_RenderView();
    EXPECT_NEAR(r_refdef.view_org.x, -576 - 100 / std::numbers::sqrt2, 0.1);
    EXPECT_NEAR(r_refdef.view_org.z, 46 + 16, 0.1);
    // The camera turns to the spot looked at: 46 below the eye and 46 * 1.414 = 65.05 along the
    // line of sight.
    EXPECT_NEAR(r_refdef.view_angles[PITCH], 35.26, 0.1); // the arc tangent of 1 over the root of 2
}

TEST_F(View, TwoEyesFillAlternateRowsAndLeaveTheFrameAsItWas)
{
    // A copy, since drawing every other row for each eye needs other values in vid for a while.
    const vid_t before = vid;
    cl.paused = true;
    const vec3_t eye = r_refdef.view_org;
    Cvar_Set("lcd_x", "8");
    SCR_UpdateScreen();
    EXPECT_EQ(r_origin, eye + (vec3_t{0, -8, 0})); // the right eye's
    EXPECT_EQ(r_refdef.view_org, eye);
    EXPECT_TRUE(vid.buffer == before.buffer && vid.row_bytes == before.row_bytes && vid.aspect == before.aspect);
}

} // namespace
