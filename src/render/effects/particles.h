// Particles: coloured dots from a fixed pool. An effect that finds the pool empty makes fewer, and says nothing.

#pragma once

#include "render/entity.h"

// Takes the pool from the hunk, sized by "-particles" or else by "r_maxparticles".
void R_InitParticles();
void R_ClearParticles();

// Uses at most `budget` records of the pool. A change clears the particles.
void R_LimitParticles(int budget);

// Frees the particles whose time is up; draws and then moves the others.
void R_DrawParticles();

constexpr int TRAIL_FIRE = 0;
constexpr int TRAIL_SMOKE = 1;
constexpr int TRAIL_BLOOD = 2;
constexpr int TRAIL_TRACER = 3;
constexpr int TRAIL_LIGHT_BLOOD = 4;
constexpr int TRAIL_TRACER2 = 5;
constexpr int TRAIL_TRACER3 = 6;
constexpr int TRAIL_DENSE = 128; // added to a kind: a particle for each unit of length, not for every three

// The particles lie one unit apart from `start` on, which is moved past the last. An unknown kind makes none.
void R_RocketTrail(vec3_t& start, vec3_t end, int kind);

void R_EntityParticles(const entity_t& entity);
void R_ParticleExplosion(vec3_t origin);
void R_ParticleExplosion2(vec3_t origin, int first_color, int color_count);
void R_BlobExplosion(vec3_t origin);
void R_RunParticleEffect(vec3_t origin, vec3_t direction, int color, int count);
void R_LavaSplash(vec3_t origin);
void R_TeleportSplash(vec3_t origin);

// Reads the rest of a particle message from net_message, and runs it.
void R_ParseParticleEffect();

// "pointfile": shows the points that a level compiler left beside the level.
void R_ReadPointFile_f();
