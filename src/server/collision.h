// Moving boxes among the level and its entities, and keeping track of where the entities are.

#pragma once

#include "server/hull.h"
#include "vm/edict.h"

// What blocks a move, beside the level. Any other value is as TRACE_NORMAL.
constexpr int TRACE_NORMAL = 0;      // every solid entity
constexpr int TRACE_NO_MONSTERS = 1; // brush entities only
constexpr int TRACE_MISSILE = 2;     // every solid entity; against monsters the mover is a box 30 units wide

constexpr float STEP_HEIGHT = 18; // the highest stair that players and monsters climb

// At a level's start, once its world model is loaded.
void SV_ClearWorld();

// Whoever changes an entity's `origin`, `mins`, `maxs`, `solid` or `model_index` links it again. The touch functions
// of the triggers that it then overlaps may do anything to any entity, this one included.
void SV_LinkEdict(edict_t& ent, bool touch_triggers);
void SV_UnlinkEdict(edict_t& ent);

// The level's contents at a point. Currents count as water.
int SV_PointContents(vec3_t point);

// `pass_entity`, which may be null, is the mover: it blocks nothing, nor do its owner and what it owns.
trace_t SV_Move(vec3_t start, vec3_t mins, vec3_t maxs, vec3_t end, int type, const edict_t* pass_entity);

// The two usual cases: the entity's own box against everything, and a point straight down to the nearest brush.
trace_t SV_MoveEntityBox(const edict_t& ent, vec3_t start, vec3_t end);
trace_t SV_ProbeDown(const edict_t& ent, vec3_t start, float depth);

// The world entity when `ent` is stuck in anything, else null.
edict_t* SV_TestEntityPosition(const edict_t& ent);
