// Clipping and projection in integers, since the target has no floating-point unit. A direction is kept as the
// reciprocals of its components, so that a dot product is a sum of quotients and cannot overflow.

#pragma once

#include "model/brush.h"
#include "render/view.h"
#include "render/world/viewpoint.h"

constexpr int SCREEN_BITS = 22; // fraction bits of a position on the screen

using wide_vector_t = std::array<int64_t, 3>; // with VERTEX_BITS; two points of a level can be 2^13 units apart
using reciprocals_t = std::array<int32_t, 3>;

struct fixed_view_t {
    wide_vector_t modelorg_fxp;
    reciprocals_t vright_fxp, vup_fxp, vpn_fxp;                // 256 / component
    std::array<reciprocals_t, VIEW_SIDES> view_clipplanes_fxp; // 4096 / component of the normal
};

// An end of an edge. Offsets from the eye keep the rounding of the reciprocals small where it would show most.
struct clip_point_t {
    wide_vector_t offset;
    int on_sides; // clip flags of the sides that a cut has put it on

    bool operator==(const clip_point_t&) const = default;
};

struct screen_point_t {
    int64_t u, v; // with SCREEN_BITS, within the view's borders
    int32_t zfix; // depth in 1/256 unit, at least 2
    int line;     // the first row whose centre is not above it
};

// Makes the fixed-point copies of the projection and the view's borders.
void R_SetFixedProjection();

fixed_view_t R_FixedView(const viewpoint_t& viewpoint);

inline clip_point_t R_ClipPoint(const fixed_view_t& view, const fixed_vertex_t& vertex)
{
    const wide_vector_t& eye = view.modelorg_fxp;
    return {{vertex[0] - eye[0], vertex[1] - eye[1], vertex[2] - eye[2]}, 0};
}

// In 1/128 unit; negative outside the frustum.
int32_t R_SideDistance(const fixed_view_t& view, int side, const clip_point_t& point);

// Where the edge between two points crosses a side, given their distances from it.
clip_point_t R_SideCrossing(int side, const clip_point_t& inside, int32_t inside_distance, const clip_point_t& outside,
                            int32_t outside_distance);

screen_point_t R_ProjectFxp(const fixed_view_t& view, const clip_point_t& point);
