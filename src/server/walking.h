// The body of a player on foot or in water.

#pragma once

#include "vm/edict.h"

// Moves the player for one frame, by the velocity that its input has given it. Does not link it.
void SV_WalkPlayer(edict_t& player);
