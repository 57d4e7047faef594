// The edge list: a view's faces as edges on the screen, sorted by the row where they start. Scanning it gives every
// pixel to the nearest face, so that no pixel of the world is drawn twice.

#pragma once

#include "model/brush.h"
#include "render/entity.h"
#include "render/vid.h"

// A run of pixels in one row.
struct span_t {
    int u, v, count;
    span_t* pnext;
};

// A value that is linear over the screen, as 1/z, s/z and t/z are over a face.
struct screen_plane_t {
    float origin, stepu, stepv;
};

// A face in this view, or one piece of a brush entity's face.
struct surf_t {
    surf_t* next; // in the stack of the surfaces that cover the pixel being scanned: the one behind
    surf_t* prev;
    span_t* spans; // not drawn yet; the newest first
    int key;       // smaller is nearer. A brush entity's surfaces have the key of the leaf that they are in
    int last_u;    // while it is in front: where its span began
    int spanstate; // leading edges passed in this row, less trailing ones; it is in the stack while this is positive
    int flags;
    bsp_surface_t* data;
    const entity_t* entity;
    float nearzi; // 1 / (2 * depth) of its nearest corner
    bool insubmodel;
    screen_plane_t zi;
};

constexpr int EDGE_BITS = 20;                       // fraction bits of an edge's u
constexpr int32_t EDGE_BIAS = (1 << EDGE_BITS) - 1; // makes u >> EDGE_BITS the first column not left of the edge

constexpr int TRAILING = 0; // the surface to the edge's left, which it ends
constexpr int LEADING = 1;  // the one to its right, which it starts

struct edge_t {
    int32_t u, u_step; // in the row being scanned, and from row to row. It never leaves the view
    edge_t* prev;
    edge_t* next;
    surf_t* surfs[2];
    edge_t* nextremove;
    const bsp_edge_t* owner; // the world's edge that it shows, if other faces may share it
    int32_t near_zfix;       // the depth of its nearer end
};

struct edge_list_t {
    edge_t* r_edges;
    edge_t* edge_p; // the next free one
    edge_t* edge_max;

    surf_t* surfaces; // the first is the background
    surf_t* surface_p;
    surf_t* surf_max;

    bool back_to_front; // the farthest surface shows, not the nearest
    int r_currentkey;   // counts up as the walk moves away from the eye

    edge_t* newedges[MAX_FRAME_HEIGHT];    // by their first row, from left to right
    edge_t* removeedges[MAX_FRAME_HEIGHT]; // by their last row
};

// Turns the edges into spans, and has them drawn.
void R_ScanEdges(edge_list_t& list);
