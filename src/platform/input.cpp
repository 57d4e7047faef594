// The input driver. Keys are passed on as they come. The pointer is kept near the frame's centre, so that it never
// runs into an edge, and its motion waits until the client builds a move.

#include "platform/input.h"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>

#include "client/buttons.h"
#include "client/client.h"
#include "client/state.h"
#include "client/view.h"
#include "core/arguments.h"
#include "core/hooks.h"
#include "platform/key_map.h"
#include "render/vid.h"
#include "ui/key_codes.h"
#include "ui/keys.h"

namespace {

constexpr int MOTION_SCALE = 10;
constexpr float HIGHEST_PITCH = -70; // degrees; pitch grows downward
constexpr float LOWEST_PITCH = 80;

constexpr struct {
    int mask;
    int key;
} MOUSE_BUTTONS[] = {{SDL_BUTTON_LMASK, K_MOUSE1}, {SDL_BUTTON_RMASK, K_MOUSE2}, {SDL_BUTTON_MMASK, K_MOUSE3}};

bool mouse_enabled;
float mouse_x;
float mouse_y;
int mouse_buttons_old; // SDL's button mask

void HandleKey(const SDL_KeyboardEvent& event)
{
    const bool num_modifier = (SDL_GetModState() & KMOD_NUM) != 0;
    Key_Event(IN_KeyForSymbol(event.keysym.sym, num_modifier), event.type == SDL_KEYDOWN);
}

// Each event replaces the pending motion: the last of a frame wins.
void HandleMotion(const SDL_MouseMotionEvent& event)
{
    const int centre_x = vid.width / 2;
    const int centre_y = vid.height / 2;
    if (event.x == centre_x && event.y == centre_y)
        return; // the echo of our own warp

    mouse_x = MOTION_SCALE * event.xrel;
    mouse_y = MOTION_SCALE * event.yrel;
    if (std::abs(event.x - centre_x) > vid.width / 4 || std::abs(event.y - centre_y) > vid.height / 4)
        SDL_WarpMouse(centre_x, centre_y);
}

} // namespace

void IN_Init()
{
    mouse_enabled = COM_CheckParm("-nomouse") == 0;
    mouse_x = mouse_y = 0;
}

void IN_Shutdown()
{
    mouse_enabled = false;
}

void Sys_SendKeyEvents()
{
    // A dedicated host never starts SDL's video, which owns the event queue.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;

    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
            HandleKey(event.key);
        else if (event.type == SDL_MOUSEMOTION)
            HandleMotion(event.motion);
        else if (event.type == SDL_QUIT)
            hooks.quit();
    }
}

void IN_Commands()
{
    if (!mouse_enabled || !SDL_WasInit(SDL_INIT_VIDEO))
        return;

    const int buttons = SDL_GetMouseState(nullptr, nullptr);
    const int changed = buttons ^ mouse_buttons_old;
    mouse_buttons_old = buttons;
    for (const auto& [mask, key] : MOUSE_BUTTONS)
        if (changed & mask)
            Key_Event(key, (buttons & mask) != 0);
}

void IN_Move(move_cmd_t& cmd)
{
    if (!mouse_enabled)
        return;

    const float across = mouse_x * sensitivity.value;
    const float down = mouse_y * sensitivity.value;
    mouse_x = mouse_y = 0;

    const bool strafing = in_strafe.Held();
    const bool looking = in_mlook.Held();
    if (strafing || (looking && lookstrafe.value != 0))
        cmd.side_move += m_side.value * across;
    else
        cl.view_angles[YAW] -= m_yaw.value * across;

    if (looking)
        V_StopPitchDrift();
    if (looking && !strafing)
        cl.view_angles[PITCH] = std::clamp(cl.view_angles[PITCH] + m_pitch.value * down, HIGHEST_PITCH, LOWEST_PITCH);
    else if (strafing && noclip_anglehack)
        cmd.up_move -= m_forward.value * down;
    else
        cmd.forward_move -= m_forward.value * down;
}

const char* Sys_ConsoleInput()
{
    return nullptr;
}
