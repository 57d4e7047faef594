// The options page. Variables are reached by name: those of the sound system do not exist under "-nosound".

#include <algorithm>

#include "audio/sound.h"
#include "core/command_buffer.h"
#include "core/cvar.h"
#include "platform/cd_audio.h"
#include "render/draw.h"
#include "ui/console_view.h"
#include "ui/key_codes.h"
#include "ui/menu.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"

namespace {

constexpr int LABEL_X = 16;
constexpr int CURSOR_X = 132;
constexpr int SWITCH_X = 140;
constexpr int SLIDER_X = 148;

// These two speeds are the whole state of the "Always Run" row, which has no variable of its own.
constexpr float WALK_SPEED = 200;
constexpr float RUN_SPEED = 400;

// The values index ROWS and give the rows' places on the screen, so both lists must keep the same
// order.
enum option_t {
    OPTION_CONTROLS,
    OPTION_CONSOLE,
    OPTION_DEFAULTS,
    OPTION_SCREEN_SIZE,
    OPTION_BRIGHTNESS,
    OPTION_CD_VOLUME,
    OPTION_SOUND_VOLUME,
    OPTION_ALWAYS_RUN,
    OPTION_LOOKSPRING,
    OPTION_LOOKSTRAFE,
    OPTION_COUNT,
};

// A row with a step is a slider. Any other with a variable is a switch.
struct option_row_t {
    const char* label;
    const char* variable;
    float left; // the values at the slider's two ends
    float right;
    float step; // toward the right
};

// Members that are not given are zero or null. The first three rows thus have neither step nor
// variable, and the last three have no step. Brightness runs backwards: `gamma` falls from 1 at
// the left end to 0.5 at the right, so its step is negative.
constexpr option_row_t ROWS[OPTION_COUNT] = {
    {"      Controls"},
    {"       Console"},
    {"      Defaults"},
    {"   Screen size", "viewsize", 30, 120, 10},
    {"    Brightness", "gamma", 1, 0.5f, -0.05f},
    {"    CD Volume", "bgmvolume", 0, 1, 0.1f},
    {"  Sound Volume", "volume", 0, 1, 0.1f},
    {"    Always Run", "cl_forwardspeed"},
    {"    Lookspring", "lookspring"},
    {"    Lookstrafe", "lookstrafe"},
};

int options_cursor;

bool IsOn(int option)
{
    const float value = Cvar_VariableValue(ROWS[option].variable);
    // Any forward speed above 200 counts as running, even one that was set by hand. The other
    // switches are on for any value but 0.
    return option == OPTION_ALWAYS_RUN ? value > WALK_SPEED : value != 0;
}

void Toggle(int option)
{
    const bool on = !IsOn(option);
    if (option != OPTION_ALWAYS_RUN) {
        Cvar_SetValue(ROWS[option].variable, on ? 1 : 0);
        return;
    }
    // Both speeds are set, so that walking backward keeps to the same pace as walking forward.
    for (const char* speed : {"cl_forwardspeed", "cl_backspeed"})
        Cvar_SetValue(speed, on ? RUN_SPEED : WALK_SPEED);
}

// The disc stops when it is turned down past silence, and goes on with the first step up.
void DriveDisc(float unbounded_volume, int direction)
{
    // This needs the volume before it is clamped, as a clamped one would never fall below 0. A
    // step down from 0 gives -0.1 and pauses; a step up from 0 gives 0.1 and resumes.
    if (unbounded_volume < 0)
        CDAudio_Pause();
    else if (direction > 0 && unbounded_volume > 0 && unbounded_volume < 0.2f)
        CDAudio_Resume();
}

void Slide(int option, int direction)
{
    const option_row_t& row = ROWS[option];
    // `direction` is 1 or -1, and the row's step carries its own sign: moving brightness to the
    // right from 1 gives 0.95.
    const float value = Cvar_VariableValue(row.variable) + direction * row.step;
    if (option == OPTION_CD_VOLUME)
        DriveDisc(value, direction);
    // The ends are sorted first, because std::clamp needs the lower bound before the upper, and
    // brightness has its larger value at the left.
    Cvar_SetValue(row.variable, std::clamp(value, std::min(row.left, row.right), std::max(row.left, row.right)));
}

void M_AdjustOption(int direction)
{
    S_LocalSound(MENU_CHANGE_SOUND);
    // The step is tested first, since sliders have a variable too. Rows with neither only make the
    // sound.
    if (ROWS[options_cursor].step != 0)
        Slide(options_cursor, direction);
    else if (ROWS[options_cursor].variable)
        Toggle(options_cursor);
}

// ENTER on a slider or a switch does the same as the right arrow; only the first three rows have
// actions of their own.
void ChooseOption()
{
    m_entersound = true;
    switch (options_cursor) {
    case OPTION_CONTROLS:
        M_Menu_Keys_f();
        break;
    case OPTION_CONSOLE:
        // With no page set, M_Draw and M_Keydown have nothing left to serve once the console takes
        // over.
        m_state = MENU_NONE;
        Con_ToggleConsole_f();
        break;
    case OPTION_DEFAULTS:
        // The defaults are queued as a command, and the page stays open. It reads the variables
        // anew on each drawing and so shows the result.
        Cbuf_AddText("exec default.cfg\n");
        break;
    default:
        M_AdjustOption(1);
    }
}

} // namespace

void M_Menu_Options_f()
{
    M_OpenPage(MENU_OPTIONS);
}

void M_OptionsDraw()
{
    M_DrawPlaque(0);
    M_DrawTitle("gfx/p_option.lmp");
    for (int option = 0; option < OPTION_COUNT; option++) {
        const option_row_t& row = ROWS[option];
        const int y = MENU_FIRST_ROW_Y + option * GLYPH_SIZE;
        M_DrawHighlightText(LABEL_X, y, row.label);
        // The slider gets its place as a fraction from left to right, which also works for a
        // reversed range: a `gamma` of 0.75 gives (0.75 - 1) / (0.5 - 1) = 0.5, the middle.
        if (row.step != 0)
            M_DrawSliderBar(SLIDER_X, y, (Cvar_VariableValue(row.variable) - row.left) / (row.right - row.left));
        else if (row.variable)
            M_DrawOnOff(SWITCH_X, y, IsOn(option));
    }
    M_DrawRowCursor(CURSOR_X, MENU_FIRST_ROW_Y + options_cursor * GLYPH_SIZE);
}

void M_OptionsKey(int key)
{
    // Left and right change the value here, and what remains goes to M_MoveCursor.
    if (key == K_ESCAPE)
        M_Menu_Main_f();
    else if (M_IsChooseKey(key))
        ChooseOption();
    else if (key == K_LEFTARROW || key == K_RIGHTARROW)
        M_AdjustOption(key == K_LEFTARROW ? -1 : 1);
    else
        M_MoveCursor(key, options_cursor, OPTION_COUNT);
}
