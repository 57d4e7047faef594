// What the files of the view code share with view.cpp, which registers their commands and variables.

#pragma once

#include "core/cvar.h"

// Pitch drift.
inline cvar_t v_centermove{"v_centermove", "0.15"};  // seconds of running forward before the drift starts
inline cvar_t v_centerspeed{"v_centerspeed", "500"}; // its first speed, and what it gains in each second
void V_DriftPitchTowardIdeal();

// Tints.
void V_InitGamma();
void V_FlashDamage(int armor, int blood, float severity);
void V_BonusFlash_f();
void V_EmptyShift_f();

// The crosshair. Its command has the variable's name and is registered first, so only the command can set it.
inline cvar_t crosshair{.name = "crosshair", .string = "0", .archive = true};
inline cvar_t cl_crossy{"cl_crossy", "0"};
void V_Crosshair_f();
void V_DrawCrosshair();
