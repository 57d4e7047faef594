// Key names, key bindings, and the routing of key events to the game, the line editors and the menus.
#pragma once

#include "ui/key_codes.h"

class file_writer_t;

// The command text of each key: null or empty where there is none. Change it through Key_SetBinding.
inline const char* keybindings[NUM_KEYS];
inline bool keydown[NUM_KEYS];

// Counts events, and drops those that leave it at 0 or less: set it to -1 to have the next one noted and not handled.
inline int key_count;
inline int key_lastpress; // the key of the latest event, a press or a release

void Key_Init();

void Key_Event(int key, bool down);

// The name of a one-character key lasts until the next call.
const char* Key_KeynumToString(int key);
int Key_NameToKeynum(const char* name); // -1 when no key has that name

void Key_SetBinding(int key, const char* text);
void Key_WriteBindings(file_writer_t& file);
