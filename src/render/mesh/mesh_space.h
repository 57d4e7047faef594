// From a mesh's packed vertexes to view space, where x is right, y is down and z is forward; and on to the screen.

#pragma once

#include "core/angles.h"
#include "core/fixed.h"
#include "core/matrix.h"
#include "render/mesh/triangle.h"
#include "render/view.h"

using auxvert_t = vec3_t; // a point in view space

constexpr float ALIAS_NEAR_Z = 5;

// Where a point lies outside the view.
constexpr int BEYOND_LEFT = 0x1;
constexpr int BEYOND_TOP = 0x2;
constexpr int BEYOND_RIGHT = 0x4;
constexpr int BEYOND_BOTTOM = 0x8;
constexpr int BEYOND_NEAR = 0x10;
constexpr int BEYOND_SIDES = BEYOND_LEFT | BEYOND_TOP | BEYOND_RIGHT | BEYOND_BOTTOM;
constexpr int BEYOND_ANY = BEYOND_SIDES | BEYOND_NEAR;

// An entity's trivial_accept.
constexpr int ACCEPT_NONE = 0;
constexpr int ACCEPT_IN_VIEW = 1;
constexpr int ACCEPT_FAR_IN_VIEW = 3;

// A mesh's pitch counts upward.
inline axes_t R_AliasAxes(const entity_t& entity)
{
    return AngleVectors({-entity.angles[PITCH], entity.angles[YAW], entity.angles[ROLL]});
}

transform_t R_AliasBuildTransform(const alias_file_header_t& header, vec3_t origin, const axes_t& axes);

inline auxvert_t R_AliasTransformCorner(const transform_t& transform, const alias_trivert_t& packed)
{
    const vec3_t point{static_cast<float>(packed.v[0]), static_cast<float>(packed.v[1]),
                       static_cast<float>(packed.v[2])};
    const auto along = [&](const std::array<float, 4>& row) { return Dot({row[0], row[1], row[2]}, point) + row[3]; };
    return {along(transform[0]), along(transform[1]), along(transform[2])};
}

// A depth that is not a number counts as too near, so that such a point is never drawn.
inline bool R_AliasTooNear(auxvert_t point)
{
    return !(point.z >= ALIAS_NEAR_Z);
}

// Where the line from a to b meets the near plane, as a fraction of the way and as a point.
struct near_cut_t {
    float fraction;
    auxvert_t point;
};

near_cut_t R_AliasCutAtNearPlane(auxvert_t a, auxvert_t b);

template <typename T>
int R_AliasSidesBeyond(T u, T v, T left, T top, T right, T bottom)
{
    return (u < left ? BEYOND_LEFT : 0) | (v < top ? BEYOND_TOP : 0) | (u > right ? BEYOND_RIGHT : 0) |
           (v > bottom ? BEYOND_BOTTOM : 0);
}

inline int R_AliasSidesBeyond(const finalvert_t& vertex)
{
    return R_AliasSidesBeyond(vertex.u, vertex.v, r_refdef.alias_vrect.x, r_refdef.alias_vrect.y,
                              r_refdef.alias_vrect_right, r_refdef.alias_vrect_bottom);
}

// Fills in the vertex's u, v and zi, and adds the sides that it lies beyond to its flags.
inline void R_AliasProjectFinalVert(finalvert_t& vertex, auxvert_t point, float ziscale)
{
    const float w = 1 / point.z;
    vertex.zi = ToInt(w * ziscale);
    vertex.u = ToInt(aliasxscale * point.x * w + aliasxcenter);
    vertex.v = ToInt(aliasyscale * point.y * w + aliasycenter);
    vertex.flags |= R_AliasSidesBeyond(vertex);
}
