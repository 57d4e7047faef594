// Points and lines in a clipping hull. Moving a point through a hull is moving its box through the level.

#pragma once

#include "model/brush.h"

struct edict_t;

struct trace_t {
    bool all_solid;   // the whole move lay in solid
    bool start_solid; // its start did
    bool in_open;     // it passed through empty space
    bool in_water;    // it passed through other contents that do not block
    float fraction;   // how far it got; 1 when nothing was hit
    vec3_t end_pos;
    vec3_t plane_normal; // of the surface hit, facing the side that the move came from
    float plane_dist;
    edict_t* ent; // what was hit, or null
};

int SV_HullPointContents(const hull_t& hull, int node, vec3_t point);

// Traces from p1 to p2, which lie at the fractions p1f and p2f of the whole move, through the tree below `node`.
// False when the line hit something, or never left solid.
bool SV_RecursiveHullCheck(const hull_t& hull, int node, float p1f, float p2f, vec3_t p1, vec3_t p2, trace_t& trace);
