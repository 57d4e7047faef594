// Text in the middle of the screen: the server's centre print, and the question of a dialog.

#pragma once

#include "core/cvar.h"

inline cvar_t scr_centertime{"scr_centertime", "2"}; // seconds
inline cvar_t scr_printspeed{"scr_printspeed", "8"}; // characters a second, during an intermission

// Before the view is drawn: clears away the text of the frames before, which may reach beyond the view.
void SCR_ClearCenterArea();
// After it: counts the centre print's time down, and draws it.
void SCR_UpdateCenterPrint();

void SCR_DrawDialogText(const char* text);
