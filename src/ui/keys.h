// Key names, key bindings, and the routing of key events to the game, the line editors and the menus.

#pragma once

#include "ui/key_codes.h"

class file_writer_t;

// The command text of each key: null or empty where there is none. Change it through Key_SetBinding.
inline const char* keybindings[NUM_KEYS];
inline bool keydown[NUM_KEYS];

// Counts events. While it is negative they are noted in `keydown` and `key_lastpress`, and not handled.
inline int key_count;
inline int key_lastpress; // the key that last went down; releases and repeats leave it alone

void Key_Init();

void Key_Event(int key, bool down);

constexpr int NO_KEY = -1;

// The name of a one-character key lasts until the next call.
const char* Key_KeynumToString(int key);
int Key_NameToKeynum(const char* name); // NO_KEY when no key has that name

// Registers "bind", "unbind" and "unbindall".
void Key_InitBindings();
void Key_SetBinding(int key, const char* text);
void Key_WriteBindings(file_writer_t& file);
