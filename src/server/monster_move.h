// Monsters do not slide: the game program moves them a step at a time.

#pragma once

#include "vm/edict.h"

// A level move in the direction of a yaw in degrees.
vec3_t SV_MoveAlongYaw(float yaw, float distance);

// Whether there is ground under all four corners of the entity's box.
bool SV_CheckBottom(const edict_t& ent);

// Tries one step. A walker follows stairs and keeps off ledges; a flyer or swimmer drifts toward its enemy's height.
bool SV_movestep(edict_t& ent, vec3_t move, bool relink);

// The builtin that takes a distance, and moves the entity in the global `self` that far toward its `goal_entity`.
void SV_StepTowardGoal();
