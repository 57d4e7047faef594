// String values: how a 32-bit word of the program names a text, and how the engine hands the program one.

#pragma once

#include <span>
#include <string_view>

#include "vm/values.h"

// The text of a value; never null. A run-time error when the value names none.
const char* PR_Text(string_t value);
// Null when the value names none.
const char* PR_FindText(string_t value);

// A value for a text that stays the engine's, such as a player's name. It is not copied: the program sees it change,
// and it must last as long as the level. A value may point at any of the first `size` bytes.
string_t PR_EngineString(const char* text, int size = 1);

// A copy that lasts as long as the level. A backslash and "n" become a newline; a backslash and any other character
// become one backslash.
string_t ED_HunkString(std::string_view text);

// Starts a level with the program's own strings, which a zero byte must follow.
void PR_ResetStrings(std::span<const uint8_t> area);
