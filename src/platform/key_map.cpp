// SDL's key symbols, as the engine's key numbers. The first 256 are the same on both sides, but for three.

#include "platform/key_map.h"

#include <SDL.h>

#include "ui/key_codes.h"

namespace {

constexpr int FIRST_SPECIAL_SYMBOL = 256;

// This table is searched first, so its entries win over the pass-through at the end. Left and
// right modifiers fold into one engine key.
constexpr struct {
    SDLKey symbol;
    int key;
} NAMED_KEYS[] = {
    {SDLK_BACKSPACE, K_BACKSPACE}, {SDLK_DELETE, K_DEL},     {SDLK_PAUSE, K_PAUSE},      {SDLK_BREAK, K_PAUSE},
    {SDLK_UP, K_UPARROW},          {SDLK_DOWN, K_DOWNARROW}, {SDLK_RIGHT, K_RIGHTARROW}, {SDLK_LEFT, K_LEFTARROW},
    {SDLK_INSERT, K_INS},          {SDLK_HOME, K_HOME},      {SDLK_END, K_END},          {SDLK_PAGEUP, K_PGUP},
    {SDLK_PAGEDOWN, K_PGDN},       {SDLK_RSHIFT, K_SHIFT},   {SDLK_LSHIFT, K_SHIFT},     {SDLK_RCTRL, K_CTRL},
    {SDLK_LCTRL, K_CTRL},          {SDLK_RALT, K_ALT},       {SDLK_LALT, K_ALT},         {SDLK_KP_DIVIDE, '/'},
    {SDLK_KP_MULTIPLY, '*'},       {SDLK_KP_MINUS, '-'},     {SDLK_KP_PLUS, '+'},        {SDLK_KP_ENTER, K_ENTER},
    {SDLK_KP_EQUALS, '='},
};

// SDLK_KP0 to SDLK_KP9, then SDLK_KP_PERIOD.
constexpr struct {
    // Indexed by a symbol's distance from SDLK_KP0, so the rows must keep SDL's order.
    int plain;
    int with_num;
} KEYPAD_KEYS[] = {
    {'0', K_INS},        {'1', K_END},  {'2', K_DOWNARROW}, {'3', K_PGDN}, {'4', K_LEFTARROW}, {'5', '5'},
    {'6', K_RIGHTARROW}, {'7', K_HOME}, {'8', K_UPARROW},   {'9', K_PGUP}, {'.', K_DEL},
};

} // namespace

int IN_KeyForSymbol(int symbol, bool num_modifier)
{
    for (const auto& named : NAMED_KEYS)
        if (named.symbol == symbol)
            return named.key;
    // The period directly follows the ten digits in SDL's numbering, so it lands on index 10, the
    // last row.
    if (symbol >= SDLK_KP0 && symbol <= SDLK_KP_PERIOD) {
        const auto& keypad = KEYPAD_KEYS[symbol - SDLK_KP0];
        return num_modifier ? keypad.with_num : keypad.plain;
    }
    // Both sides number the function keys consecutively: SDLK_F3 is two past SDLK_F1 and gives
    // K_F1 + 2.
    if (symbol >= SDLK_F1 && symbol <= SDLK_F12)
        return K_F1 + (symbol - SDLK_F1);
    // Negative symbols and unmatched ones from 256 up become 0.
    return symbol >= 0 && symbol < FIRST_SPECIAL_SYMBOL ? symbol : 0;
}
