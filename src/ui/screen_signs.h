// The small pictures over the view that tell how the game is running.

#pragma once

#include "core/cvar.h"

inline cvar_t scr_showram{"showram", "1"};
inline cvar_t scr_showturtle{"showturtle", "0"};
inline cvar_t scr_showpause{"showpause", "1"};

void SCR_LoadSigns();

// Those that apply: the surface cache is too small, the server is silent, frames are slow, the game is paused.
void SCR_DrawSigns();

void SCR_DrawLoadingSign();
