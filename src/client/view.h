// The player's view: where the eye and the weapon are, how they sway, and the tints over the palette.

#pragma once

#include "core/cvar.h"
#include "core/vec3.h"

inline cvar_t lcd_x{"lcd_x", "0"}; // half the distance between two eyes that take alternate rows; 0: one eye
inline cvar_t v_gamma{.name = "gamma", .string = "1", .archive = true};

void V_Init();

// Once a frame, from the screen.
void V_RenderView();
void V_UpdatePalette();

// Tints the palette for what the eye is in.
void V_SetContentsColor(int contents);

// Reads the payload of svc_damage.
void V_ParseDamage();

// How far a body that faces along `angles` leans into its sideways speed, in degrees.
float V_CalcRoll(vec3_t angles, vec3_t velocity);

// While it drifts, the view's pitch moves toward the slope of the floor ahead.
void V_StartPitchDrift();
void V_StopPitchDrift();
