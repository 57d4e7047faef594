// The key-binding page: lists the game's actions with up to two keys each, and binds the next key that is pressed.

#include <array>
#include <string_view>

#include "audio/sound.h"
#include "core/command_buffer.h"
#include "core/text.h"
#include "render/draw.h"
#include "ui/key_codes.h"
#include "ui/keys.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"

namespace {

// Together with ESCAPE, this key cannot be bound from this page; pressing either one only ends the
// grab.
constexpr int CONSOLE_KEY = '`';

constexpr int FIRST_ACTION_Y = 48;
constexpr int LABEL_X = 16;
constexpr int CURSOR_X = 130;
constexpr int KEYS_X = 140;

// No command here may be the beginning of another, because IsBoundTo compares beginnings: two such
// rows would show and clear each other's keys.
constexpr struct {
    const char* command;
    const char* label;
} ACTIONS[] = {
    {"+attack", "attack"},       {"impulse 10", "change weapon"},
    {"+jump", "jump / swim up"}, {"+forward", "walk forward"},
    {"+back", "backpedal"},      {"+left", "turn left"},
    {"+right", "turn right"},    {"+speed", "run"},
    {"+moveleft", "step left"},  {"+moveright", "step right"},
    {"+strafe", "sidestep"},     {"+lookup", "look up"},
    {"+lookdown", "look down"},  {"centerview", "center view"},
    {"+mlook", "mouse look"},    {"+klook", "keyboard look"},
    {"+moveup", "swim up"},      {"+movedown", "swim down"},
};
constexpr int ACTION_COUNT = std::size(ACTIONS);

int keys_cursor;
bool bind_grab; // the next key is to be bound

// A longer binding that begins with the command counts as well.
bool IsBoundTo(int key, const char* command)
{
    return keybindings[key] && std::string_view(keybindings[key]).starts_with(command);
}

// Returns the two lowest key numbers bound to the command, filled from the front. So a first entry
// of NO_KEY means no key at all, and a second entry that is set means at least two.
std::array<int, 2> M_FindCommandKeys(const char* command)
{
    std::array keys = {NO_KEY, NO_KEY};
    size_t found = 0;
    for (int key = 0; key < NUM_KEYS && found < keys.size(); key++)
        if (IsBoundTo(key, command))
            keys[found++] = key;
    return keys;
}

void M_ClearCommandKeys(const char* command)
{
    // Goes through all keys, not just the two that are shown, so a third binding of the command is
    // removed as well.
    for (int key = 0; key < NUM_KEYS; key++)
        if (IsBoundTo(key, command))
            Key_SetBinding(key, "");
}

void DrawKeyNames(int y, const char* command)
{
    const auto [first, second] = M_FindCommandKeys(command);
    if (first == NO_KEY) {
        M_DrawHighlightText(KEYS_X, y, "???");
        return;
    }

    // The name of a one-character key lies in a buffer that the next call overwrites. The first
    // name must therefore be drawn before the second is asked for.
    const std::string_view name = Key_KeynumToString(first);
    M_DrawHighlightText(KEYS_X, y, name);
    if (second != NO_KEY) {
        // The second name follows the first with "or" and a blank on either side. After "TAB",
        // three glyphs long, "or" begins at glyph 4 and the second name at glyph 7.
        const int x = KEYS_X + static_cast<int>(name.size()) * GLYPH_SIZE;
        M_DrawHighlightText(x + GLYPH_SIZE, y, "or");
        M_DrawHighlightText(x + 4 * GLYPH_SIZE, y, Key_KeynumToString(second));
    }
}

void BindGrabbedKey(int key, const char* command)
{
    S_LocalSound(MENU_MOVE_SOUND);
    // The binding goes through the command buffer, as if it had been typed. The quotes keep
    // "impulse 10" together as one argument, and keep a semicolon key from ending the command.
    if (key != K_ESCAPE && key != CONSOLE_KEY)
        Cbuf_InsertText(va("bind \"%s\" \"%s\"\n", Key_KeynumToString(key), command));
    // The grab ends after one key, whether or not that key was bound.
    bind_grab = false;
}

void StartGrab(const char* command)
{
    S_LocalSound(MENU_CHOOSE_SOUND);
    // A row shows two keys, so a command that has two loses them to make room, while a single key
    // is kept and the new one joins it. The clearing happens before the new key is known, so
    // cancelling the grab does not bring the old keys back.
    if (M_FindCommandKeys(command)[1] != NO_KEY)
        M_ClearCommandKeys(command);
    bind_grab = true;
}

} // namespace

void M_Menu_Keys_f()
{
    M_OpenPage(MENU_KEYS);
}

void M_KeyBindingsDraw()
{
    M_DrawTitle("gfx/ttl_cstm.lmp");
    if (bind_grab)
        M_DrawHighlightText(12, MENU_FIRST_ROW_Y, "Press a key or button for this action");
    else
        M_DrawHighlightText(18, MENU_FIRST_ROW_Y, "Enter to change, backspace to clear");

    // The bindings are searched again for every row on each drawing, so a change made elsewhere
    // shows up at once.
    for (int row = 0; row < ACTION_COUNT; row++) {
        const int y = FIRST_ACTION_Y + row * GLYPH_SIZE;
        M_DrawHighlightText(LABEL_X, y, ACTIONS[row].label);
        DrawKeyNames(y, ACTIONS[row].command);
    }

    const int cursor_y = FIRST_ACTION_Y + keys_cursor * GLYPH_SIZE;
    // The different cursor shows that the next key will be bound and not obeyed.
    if (bind_grab)
        M_DrawCharacter(CURSOR_X, cursor_y, '=');
    else
        M_DrawRowCursor(CURSOR_X, cursor_y);
}

void M_KeyBindingsKey(int key)
{
    const char* command = ACTIONS[keys_cursor].command;
    // This must be tested first: during a grab, ENTER, BACKSPACE and the arrows are keys to bind,
    // and ESCAPE cancels the grab without leaving the page.
    if (bind_grab) {
        BindGrabbedKey(key, command);
    } else if (key == K_ESCAPE) {
        M_Menu_Options_f();
    } else if (M_IsChooseKey(key)) {
        StartGrab(command);
    } else if (key == K_BACKSPACE || key == K_DEL) {
        S_LocalSound(MENU_CHOOSE_SOUND);
        M_ClearCommandKeys(command);
    } else {
        M_MoveCursorByAnyArrow(key, keys_cursor, ACTION_COUNT);
    }
}
