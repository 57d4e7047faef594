// What the client gives the renderer to draw: entities, lights and light styles.

#pragma once

#include <cstdint>

#include "core/baseline.h"

struct bsp_cell_t;
struct bsp_leaf_t;
struct entity_t;
struct model_t;

// A static entity's presence in one leaf. It is on two lists: the leaf's and the entity's.
struct efrag_t {
    bsp_leaf_t* leaf;
    efrag_t* leaf_next;
    entity_t* entity;
    efrag_t* entity_next;
};

struct entity_t {
    // From the server. Of each pair, [0] is the latest.
    bool snap; // take the latest position without interpolating
    baseline_t baseline;
    double last_msg_time;
    vec3_t origin_received[2];
    vec3_t angles_received[2];

    // As drawn.
    vec3_t origin;
    vec3_t angles;
    model_t* model; // null: not drawn
    efrag_t* efrags;
    int frame;
    float sync_base; // its phase in group animations, 0 to 1
    const uint8_t* colormap;
    int effects;
    int skin;

    // The renderer's own.
    int vis_frame;
    int trivial_accept;
    bsp_cell_t* top_node; // the first node that splits it, or the one leaf that holds it
};

struct dlight_t {
    vec3_t origin;
    float radius;
    float die_time; // client time
    float decay;    // radius lost in a second
    float min_light;
    int key; // the entity that owns it, or 0
};

// Brightness over time: ten letters a second, from 'a' (dark) through 'm' (normal) to 'z'.
struct lightstyle_t {
    int length;
    char map[64];
};
