// A plane of a level, and on which side of it a box lies.

#pragma once

#include <cstdint>

#include "core/vec3.h"

constexpr int PLANE_AXIAL_TYPES = 3; // types 0, 1 and 2 say that the normal is the x, y or z axis

struct bsp_plane_t {
    vec3_t normal;
    float dist;
    uint8_t type;
    uint8_t signbits; // bit i is set when normal[i] is negative

    float Distance(vec3_t point) const { return Dot(point, normal) - dist; } // positive in front
};

constexpr int SIDE_FRONT = 1;
constexpr int SIDE_BACK = 2;
constexpr int SIDE_BOTH = SIDE_FRONT | SIDE_BACK;

// Touching the plane counts as the front.
int BoxOnPlaneSide(vec3_t mins, vec3_t maxs, const bsp_plane_t& plane);

// The same, with a short cut for axial planes: the form that tree walks use.
inline int BoxSides(vec3_t mins, vec3_t maxs, const bsp_plane_t& plane)
{
    if (plane.type >= PLANE_AXIAL_TYPES)
        return BoxOnPlaneSide(mins, maxs, plane);
    if (plane.dist <= mins[plane.type])
        return SIDE_FRONT;
    return plane.dist >= maxs[plane.type] ? SIDE_BACK : SIDE_BOTH;
}
