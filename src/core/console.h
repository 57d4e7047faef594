// Printing, and the ring of fixed-width lines that the console keeps it in. ui/console_view.h draws the ring.

#pragma once

#include <span>

#include "core/cvar.h"
#include "core/printf_like.h"

// As a text's first byte, these have it stored in the font's coloured half. The first also plays the talk sound.
constexpr char CON_CHAT_MARK = 1;
constexpr char CON_COLOR_MARK = 2;

constexpr int CON_NOTIFY_LINES = 4;

extern cvar_t developer; // the host registers it
extern cvar_t con_notifytime;

extern bool con_initialized;
extern bool con_dedicated; // nobody will see the ring, so text goes to standard error alone

extern int con_linewidth;
extern int con_totallines;
extern int con_current;    // the newest line's number; it only grows
extern int con_backscroll; // lines that the view is scrolled back; printing resets it

// The realtime at which each of the newest lines began, by line number modulo their count. 0: not to be shown.
extern float con_times[CON_NOTIFY_LINES];

void Con_Init();

// Fits the lines to a frame of this many pixels across, keeping the newest text.
void Con_CheckResize(int video_width);

// The characters of a line, by its number (0 or more). There is no terminator.
std::span<char> Con_Line(int number);

void Con_Print(const char* text);                         // to the ring alone
void Con_Printf(const char* format, ...) PRINTF_LIKE(1);  // to standard error and the ring
void Con_DPrintf(const char* format, ...) PRINTF_LIKE(1); // the same, while "developer" is set

void Con_ClearNotify();
void Con_Clear_f();
