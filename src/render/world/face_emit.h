// Adding faces to the edge list.

#pragma once

#include "model/model.h"
#include "render/world/edge_list.h"
#include "render/world/fixed_view.h"

// What the faces of one model have in common.
struct emitter_t {
    edge_list_t& list;
    const model_t& model;
    bool insubmodel; // a brush entity, not the world
    viewpoint_t viewpoint;
    fixed_view_t view;
};

inline emitter_t R_NewEmitter(edge_list_t& list, const model_t& model, const viewpoint_t& viewpoint, bool insubmodel)
{
    return {list, model, insubmodel, viewpoint, R_FixedView(viewpoint)};
}

// What a face's SURFACE_PLANE_BACK flag must be for it to face an eye this far in front of its plane. When the plane
// is seen edge on, no face matches.
inline int R_FacingFlag(float eye_distance)
{
    constexpr float EDGE_ON = 0.01f;
    constexpr int NEITHER = -1;
    return eye_distance > EDGE_ON ? 0 : eye_distance < -EDGE_ON ? SURFACE_PLANE_BACK : NEITHER;
}

// One edge of a face, in the direction in which the face runs along it.
struct face_edge_t {
    bsp_edge_t& edge;
    int from, to; // vertices
};

inline face_edge_t R_FaceEdge(const model_t& model, const bsp_surface_t& face, int index)
{
    const int number = model.surfedges[face.firstedge + index];
    bsp_edge_t& edge = model.edges[number > 0 ? number : -number];
    return number > 0 ? face_edge_t{edge, edge.v[0], edge.v[1]} : face_edge_t{edge, edge.v[1], edge.v[0]};
}

// One edge of a piece of a brush entity's face.
struct bmodel_edge_t {
    const vec3_t* v[2];
    bmodel_edge_t* pnext;
};

// A face that is out of view adds nothing; one that the list has no room for is counted and dropped.
void R_RenderFace(emitter_t& emitter, bsp_surface_t& face, int clipflags, int key);
void R_RenderBmodelFace(emitter_t& emitter, const bmodel_edge_t* edges, bsp_surface_t& face, int clipflags, int key);
