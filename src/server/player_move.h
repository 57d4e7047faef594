// From a player's input to its velocity and the angles of its body.

#pragma once

#include "net/move_cmd.h"
#include "vm/edict.h"

void SV_RunPlayerMove(edict_t& player, const move_cmd_t& cmd);

// Sets `ideal_pitch` to the slope of the floor ahead, when that is even.
void SV_SetIdealPitch(edict_t& player);
