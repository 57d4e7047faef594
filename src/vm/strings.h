// String values: how a 32-bit word of the program names a text, and how the engine hands the program one.

#pragma once

#include "vm/values.h"

// The text of a value; never null. A run-time error when the value names none.
const char* PR_Text(string_t value);

// A value for a text that stays the engine's, such as a player's name. It is not copied: the program sees it change,
// and it must last as long as the level.
string_t PR_EngineString(const char* text);
