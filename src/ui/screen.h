// The screen: puts the view, the status bar, the console and the menus together into one frame, and shows it.

#pragma once

#include "core/cvar.h"
#include "render/vid.h"

inline cvar_t scr_fov{"fov", "90"};
inline cvar_t scr_viewsize{.name = "viewsize", .string = "100", .archive = true};

inline vrect_t scr_vrect;     // where the view is
inline float scr_con_current; // rows that the console covers

// What is not drawn in every frame is drawn once for each video page. These count the frames since a change.
inline int scr_fullupdate; // set it to 0 to have the whole screen cleared
inline int clearnotify;

// What this frame has changed beyond the view: all above the status bar, or all.
inline bool scr_copytop;
inline bool scr_copyeverything;

inline bool scr_disabled_for_loading; // nothing is drawn
inline float scr_centertime_off;      // seconds that the centre print has left

void SCR_Init();
void SCR_UpdateScreen();

void SCR_CenterPrint(const char* text);

// Stops all sounds. In a level, shows the loading picture and freezes the screen until the end call, or for a minute.
void SCR_BeginLoadingPlaque();
void SCR_EndLoadingPlaque();

// Shows a question and waits for a key that says yes or no.
bool SCR_ModalMessage(const char* text);
