/*
 * Feeds made-up events through SDL's own queue and checks what the engine makes of them. Events
 * are pushed first, and then a whole engine frame or a direct Sys_SendKeyEvents takes them off the
 * queue. The pointer's buttons and warps bypass the queue: the replacements for two SDL functions
 * read `buttons_down` and append to `warps`, so a test sets the one beforehand and reads the other
 * afterwards.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include "client/state.h"
#include "platform/input.h"
#include "platform/key_map.h"
#include "support/engine.h"
#include "ui/keys.h"

namespace {

std::vector<std::pair<int, int>> warps;
Uint8 buttons_down;

void Push(SDL_Event event)
{
    SDL_PushEvent(&event);
}

void PushMotion(Uint16 x, Uint16 y, Sint16 right, Sint16 down)
{
    Push({.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y, .xrel = right, .yrel = down}});
}

// The queue has to be drained before IN_Move, which turns the gathered motion into angles and
// movement. The command starts at zero, so it holds this call's share alone.
move_cmd_t Move()
{
    move_cmd_t cmd{};
    Sys_SendKeyEvents();
    IN_Move(cmd);
    return cmd;
}

} // namespace

// These two take the place of SDL's, since its dummy display has no mouse.
extern "C" Uint8 SDL_GetMouseState(int* /*x*/, int* /*y*/)
{
    return buttons_down;
}

extern "C" void SDL_WarpMouse(Uint16 x, Uint16 y)
{
    warps.emplace_back(x, y);
}

TEST(KeyMap, GivesTheEnginesKeyNumbers)
{
    const struct {
        int symbol, plain, with_num;
    } cases[] = {
        {'a', 'a', 'a'},
        {200, 200, 200},
        {SDLK_BACKSPACE, 127, 127},
        {SDLK_DELETE, 148, 148},
        {SDLK_PAUSE, 255, 255},
        {SDLK_RIGHT, 131, 131},
        {SDLK_PAGEUP, 150, 150},
        {SDLK_F12, 146, 146},
        {SDLK_F13, 0, 0},
        {SDLK_LALT, 132, 132},
        {SDLK_KP0, '0', 147},
        {SDLK_KP5, '5', '5'},
        {SDLK_KP8, '8', 128},
        {SDLK_KP_PERIOD, '.', 148},
        {SDLK_KP_ENTER, 13, 13},
        {SDLK_CAPSLOCK, 0, 0},
    };
    for (const auto [symbol, plain, with_num] : cases) {
        EXPECT_EQ(IN_KeyForSymbol(symbol, false), plain) << symbol;
        EXPECT_EQ(IN_KeyForSymbol(symbol, true), with_num) << symbol;
    }
}

TEST(Input, PassesOnPressesAndReleases)
{
    Engine engine;
    // The pushed events carry no modifiers, so num lock must come from SDL's global state. With it
    // the keypad's 8 acts as the up arrow.
    SDL_SetModState(KMOD_NUM);
    for (const Uint8 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        Push({.key = {.type = type, .keysym = {.sym = SDLK_KP8}}});
        engine.Frames(1);
        EXPECT_EQ(keydown[K_UPARROW], type == SDL_KEYDOWN);
    }
}

TEST(Input, ClosingTheWindowQuits)
{
    Engine engine;
    Push({.type = SDL_QUIT});
    // The exit happens in a child process, so the test program goes on.
    EXPECT_EXIT(Sys_SendKeyEvents(), testing::ExitedWithCode(0), "");
}

TEST(Mouse, ButtonsBecomeKeysWhenTheyChange)
{
    Engine engine;
    engine.Map("start");
    for (const std::string button : {"1", "2", "3"})
        engine.Run("bind MOUSE" + button + " \"echo [" + button + "]\"");
    // Only a change to pressed echoes. In the third step the right button is still down, so just
    // the other two report, in the order of their keys; the wheel's step releases all three in
    // silence, and so the last step reports the right one again.
    const std::pair<Uint8, const char*> steps[] = {
        {SDL_BUTTON_RMASK, "[2] \n"},
        {SDL_BUTTON_RMASK, ""},
        {SDL_BUTTON_RMASK | SDL_BUTTON_MMASK | SDL_BUTTON_LMASK, "[1] \n[3] \n"},
        {SDL_BUTTON(SDL_BUTTON_WHEELUP), ""},
        {SDL_BUTTON_RMASK, "[2] \n"},
    };
    for (const auto& [buttons, echoed] : steps) {
        buttons_down = buttons;
        EXPECT_EQ(engine.Frames(1), echoed) << +buttons;
    }
}

TEST(Mouse, TurnsOrMovesByTheButtonsHeld)
{
    // The motion is 2 to the right and 1 down, which counts as 40 and 20.
    const struct {
        // With 40 across and 20 down, yaw is -0.5 * 40 = -20, side is 0.75 * 40 = 30 and pitch is
        // 0.25 * 20 = 5. An m_pitch of 9 would give 180, which stops at 80, and -9 stops at -70.
        const char* commands;
        bool noclip;
        float yaw, pitch, forward, side, up;
    } cases[] = {
        {"", false, -20, 0, -20, 0, 0},
        {"+mlook", false, -20, 5, 0, 0, 0},
        {"+mlook; m_pitch 9", false, -20, 80, 0, 0, 0},
        {"+mlook; m_pitch -9", false, -20, -70, 0, 0, 0},
        {"+mlook; lookstrafe 1", false, 0, 5, 0, 30, 0},
        {"+mlook; +strafe", false, 0, 0, -20, 30, 0},
        {"+strafe", true, 0, 0, 0, 30, -20},
    };
    Engine engine;
    engine.Run("sensitivity 2; m_yaw 0.5; m_side 0.75; m_forward 1");
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.commands);
        // The prefix undoes what the case before it set, and the case's own commands follow it so
        // that they win.
        engine.Run(std::string("-mlook; -strafe; lookstrafe 0; m_pitch 0.25; ") + expected.commands);
        noclip_anglehack = expected.noclip;
        cl.view_angles = {};

        PushMotion(210, 120, 50, 50); // the last motion of a frame wins
        PushMotion(212, 121, 2, 1);
        PushMotion(200, 120, -12, -1); // but not one that ends at the centre
        const move_cmd_t cmd = Move();
        // Were the motion kept, this second call would turn the view again and yaw would read -40.
        Move(); // the motion is spent

        EXPECT_EQ(cl.view_angles[YAW], expected.yaw);
        EXPECT_EQ(cl.view_angles[PITCH], expected.pitch);
        EXPECT_EQ(cmd.forward_move, expected.forward);
        EXPECT_EQ(cmd.side_move, expected.side);
        EXPECT_EQ(cmd.up_move, expected.up);
    }
}

TEST(Mouse, IsBroughtBackFromBeyondAQuarterOfTheFrameEvenWhenDisabled)
{
    Engine engine(GameData::Sample(), {"-safe"});
    // The centre is 200, 120, so the limits are 100 columns and 60 rows away from it: 300, 180 is
    // just allowed, while 301, 99 and 181 are each one too far.
    const struct {
        Uint16 x, y;
        bool warped;
    } cases[] = {{300, 180, false}, {301, 120, true}, {99, 120, true}, {200, 181, true}};
    for (const auto [x, y, warped] : cases) {
        warps.clear();
        PushMotion(x, y, 5, 5);
        EXPECT_EQ(Move().forward_move, 0);
        EXPECT_EQ(warps, std::vector(warped ? 1 : 0, std::pair(200, 120))) << x << ", " << y;
    }
    EXPECT_EQ(cl.view_angles[YAW], 0);
}
