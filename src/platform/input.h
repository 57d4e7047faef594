// The input driver: turns SDL's events into key events and mouse motion.

#pragma once

struct move_cmd_t;

void IN_Init();
void IN_Shutdown();

// Drains the event queue: keys go to Key_Event, motion waits for IN_Move, and closing the window ends the program.
void Sys_SendKeyEvents();

// Sends a key event for each mouse button that has changed since the last call.
void IN_Commands();

// Spends the pending mouse motion on the move and the view angles.
void IN_Move(move_cmd_t& cmd);

// A line typed at the terminal. SDL has none to give, so this is always null.
const char* Sys_ConsoleInput();
