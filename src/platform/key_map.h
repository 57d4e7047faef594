// SDL's key symbols, as the engine's key numbers.

#pragma once

// Returns 0 for a symbol that has no key. `num_modifier` turns the keypad's digits into its arrows and editing keys.
int IN_KeyForSymbol(int symbol, bool num_modifier);
