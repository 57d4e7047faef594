// The chase camera, which looks on from behind the player.

#pragma once

#include "core/cvar.h"

inline cvar_t chase_active{"chase_active", "0"};

void Chase_Init();

// Moves the eye of r_refdef behind the player, and pitches it toward what the player is looking at.
void Chase_Update();
