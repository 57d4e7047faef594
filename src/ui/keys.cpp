// Routes key events. A press either runs its key's binding or is typed into whatever has the keys; a release only
// lets go of the button that its binding holds.

#include "ui/keys.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "client/state.h"
#include "core/command_buffer.h"
#include "core/console.h"
#include "core/system.h"
#include "core/text.h"
#include "core/token.h"
#include "ui/console_view.h"
#include "ui/line_editors.h"
#include "ui/menu.h"

namespace {

constexpr int K_AUX5 = K_AUX1 + 4;

// The keys that edit the console's line, and so do not run their bindings there.
constexpr auto consolekeys = [] {
    std::array<bool, NUM_KEYS> keys{};
    for (int key = K_SPACE; key <= K_BACKSPACE; key++)
        keys[key] = key != '`' && key != '~';
    for (const int key : {K_ENTER, K_TAB, K_LEFTARROW, K_RIGHTARROW, K_UPARROW, K_DOWNARROW, K_PGUP, K_PGDN, K_SHIFT,
                          K_MWHEELUP, K_MWHEELDOWN, K_JOY1})
        keys[key] = true;
    return keys;
}();

// The keys that run their bindings in the menus too.
constexpr auto menubound = [] {
    std::array<bool, NUM_KEYS> keys{};
    for (int key = K_F1; key <= K_F12; key++)
        keys[key] = true;
    keys[K_ESCAPE] = keys[K_AUX5] = true;
    return keys;
}();

// What each key types while SHIFT is held.
constexpr auto keyshift = [] {
    constexpr std::string_view PLAIN = "abcdefghijklmnopqrstuvwxyz1234567890-=,./;'[]`\\";
    constexpr std::string_view SHIFTED = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*()_+<>?:\"{}~|";
    std::array<uint8_t, NUM_KEYS> keys{};
    for (int key = 0; key < NUM_KEYS; key++)
        keys[key] = key;
    for (size_t i = 0; i < PLAIN.size(); i++)
        keys[PLAIN[i]] = SHIFTED[i];
    return keys;
}();

bool HoldsButton(const char* binding)
{
    return binding && binding[0] == '+';
}

// A button's commands carry the key's number, so that two keys can hold one button.
void QueueButtonCommand(char sign, const char* binding, int key)
{
    char line[MAX_TOKEN + 16];
    FormatText(line, "%c%s %i\n", sign, binding + 1, key);
    Cbuf_AddText(line);
}

void RunBinding(int key)
{
    const char* binding = keybindings[key];
    if (HoldsButton(binding)) {
        QueueButtonCommand('+', binding, key);
    } else if (binding) {
        char line[MAX_TOKEN + 1];
        FormatText(line, "%s\n", binding);
        Cbuf_AddText(line);
    }
}

// Wherever the keys go by now: a button that was pressed in the game must not stick when the console comes down.
void Release(int key)
{
    if (HoldsButton(keybindings[key]))
        QueueButtonCommand('-', keybindings[key], key);
    if (keyshift[key] != key && HoldsButton(keybindings[keyshift[key]]))
        QueueButtonCommand('-', keybindings[keyshift[key]], key);
}

bool RunsBinding(int key)
{
    switch (key_dest) {
    case KEYDEST_GAME:
        return !con_forcedup || !consolekeys[key];
    case KEYDEST_CONSOLE:
        return !consolekeys[key];
    case KEYDEST_MENU:
        return menubound[key];
    default:
        return false;
    }
}

void Type(int key)
{
    switch (key_dest) {
    case KEYDEST_GAME:
    case KEYDEST_CONSOLE:
        // ESCAPE cannot be bound, so there is always a way to the menu.
        return key == K_ESCAPE ? M_ToggleMenu_f() : Key_ConsoleInput(key);
    case KEYDEST_CHAT:
        return Key_ChatInput(key);
    case KEYDEST_MENU:
        return M_Keydown(key);
    }
    Sys_Error("Bad key_dest");
}

void Press(int key)
{
    if (key >= K_MOUSE1 && !keybindings[key])
        Con_Printf("%s is unbound, hit F4 to set.\n", Key_KeynumToString(key));

    if (cls.demo_playback && key_dest == KEYDEST_GAME && consolekeys[key])
        M_ToggleMenu_f();
    else if (key != K_ESCAPE && RunsBinding(key))
        RunBinding(key);
    else
        Type(keydown[K_SHIFT] ? keyshift[key] : key);
}

} // namespace

void Key_Init()
{
    Key_InitLines();
    Key_InitBindings();
}

void Key_Event(int key, bool down)
{
    if (key < 0 || key >= NUM_KEYS)
        return;

    const bool repeat = down && keydown[key];
    keydown[key] = down;
    if (down && !repeat)
        key_lastpress = key;
    if (++key_count <= 0)
        return;

    if (!down) {
        if (key != K_ESCAPE)
            Release(key);
    } else if (!repeat || key == K_BACKSPACE || key == K_PAUSE) {
        Press(key);
    }
}
