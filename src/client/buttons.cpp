// The button commands. A key's binding passes the key's number, so that a button is held until every key that pressed
// it is up again. Presses and releases are remembered until the next move, so that a short tap is not lost.

#include "client/buttons.h"

#include <algorithm>
#include <cstdlib>

#include "client/view.h"
#include "core/command.h"
#include "core/console.h"
#include "core/text.h"

namespace {

constexpr int FREE_SLOT = 0;
constexpr int CONSOLE_KEY = -1;

bool TypedAtConsole()
{
    return Cmd_Argv(1)[0] == '\0';
}

void CL_ButtonPress(input_button_t& button)
{
    const int key = TypedAtConsole() ? CONSOLE_KEY : std::atoi(Cmd_Argv(1));
    if (std::ranges::count(button.keys, key) > 0)
        return; // the key repeats

    int* slot = std::ranges::find(button.keys, FREE_SLOT);
    if (slot == std::end(button.keys)) {
        Con_Printf("Three keys down for a button!\n");
        return;
    }
    *slot = key;
    if (!button.Held())
        button.state |= BUTTON_HELD | BUTTON_PRESSED;
}

void CL_ButtonRelease(input_button_t& button)
{
    if (TypedAtConsole()) { // the way to free a button that has stuck
        button = {.state = BUTTON_RELEASED};
        return;
    }

    int* slot = std::ranges::find(button.keys, std::atoi(Cmd_Argv(1)));
    if (slot == std::end(button.keys))
        return; // its press went elsewhere, to a menu perhaps
    *slot = FREE_SLOT;

    if (button.keys[0] == FREE_SLOT && button.keys[1] == FREE_SLOT && button.Held())
        button.state = (button.state & ~BUTTON_HELD) | BUTTON_RELEASED;
}

template <input_button_t& BUTTON>
void AddButton(const char* press, const char* release)
{
    Cmd_AddCommand(press, [] { CL_ButtonPress(BUTTON); });
    Cmd_AddCommand(release, [] { CL_ButtonRelease(BUTTON); });
}

void ReleaseMouseLook()
{
    CL_ButtonRelease(in_mlook);
    if (!in_mlook.Held() && lookspring.value != 0)
        V_StartPitchDrift();
}

} // namespace

void CL_InitInput()
{
    AddButton<in_up>("+moveup", "-moveup");
    AddButton<in_down>("+movedown", "-movedown");
    AddButton<in_left>("+left", "-left");
    AddButton<in_right>("+right", "-right");
    AddButton<in_forward>("+forward", "-forward");
    AddButton<in_back>("+back", "-back");
    AddButton<in_lookup>("+lookup", "-lookup");
    AddButton<in_lookdown>("+lookdown", "-lookdown");
    AddButton<in_strafe>("+strafe", "-strafe");
    AddButton<in_moveleft>("+moveleft", "-moveleft");
    AddButton<in_moveright>("+moveright", "-moveright");
    AddButton<in_speed>("+speed", "-speed");
    AddButton<in_attack>("+attack", "-attack");
    AddButton<in_use>("+use", "-use");
    AddButton<in_jump>("+jump", "-jump");
    AddButton<in_klook>("+klook", "-klook");
    Cmd_AddCommands({
        {"+mlook", [] { CL_ButtonPress(in_mlook); }},
        {"-mlook", ReleaseMouseLook},
        {"impulse", [] { in_impulse = K_atoi(Cmd_Argv(1)); }},
    });
}

float CL_ButtonFraction(input_button_t& button)
{
    const int state = button.state;
    button.state &= BUTTON_HELD;
    switch (state) {
    case BUTTON_HELD:
        return 1;
    case BUTTON_HELD | BUTTON_RELEASED | BUTTON_PRESSED: // let go for a moment
        return 0.75f;
    case BUTTON_HELD | BUTTON_PRESSED:
        return 0.5f;
    case BUTTON_PRESSED | BUTTON_RELEASED: // tapped
        return 0.25f;
    default:
        return 0;
    }
}
