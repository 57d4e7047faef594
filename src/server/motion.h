// The steps that every kind of movement is made of.

#pragma once

#include "core/host_state.h"
#include "server/collision.h"

// What stopped or turned a slide. Bits; a move that is stuck or cornered has several.
constexpr int BLOCKED_BY_FLOOR = 1;
constexpr int BLOCKED_BY_WALL = 2;
constexpr int BLOCKED_STUCK = 3;
constexpr int BLOCKED_IN_CORNER = 7;

inline float SV_FrameSeconds()
{
    return static_cast<float>(host_frametime);
}

// Whether a surface is level enough to stand on: up to about 45 degrees.
inline bool SV_IsFloor(vec3_t normal)
{
    return static_cast<double>(normal.z) > 0.7;
}

void SV_ApplyGravity(edict_t& ent);

// Zeroes any part of the velocity or origin that is not a finite number, and limits the velocity.
void SV_SanitizeVelocity(edict_t& ent);

void SV_LandOn(edict_t& ent, const edict_t& ground);

// Takes the speed into a plane out of a velocity. An `overbounce` above 1 turns some of it into speed away.
vec3_t SV_ClipVelocityOnPlane(vec3_t velocity, vec3_t normal, float overbounce);

// Moves the entity in a straight line until it hits something, links it, and runs the touch functions.
trace_t SV_PushEntityBy(edict_t& ent, vec3_t move);

// Moves the entity by its velocity for some seconds, sliding along what it hits, and does not link it. Returns
// BLOCKED_ bits. `step_trace`, unless null, gets the last hit of an upright wall.
int SV_FlyMove(edict_t& ent, float time, trace_t* step_trace);
