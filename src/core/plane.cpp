#include "core/plane.h"

#include <utility>

#include "core/system.h"

int BoxOnPlaneSide(vec3_t mins, vec3_t maxs, const bsp_plane_t& plane)
{
    if (plane.signbits > 7)
        Sys_Error("BoxOnPlaneSide:  Bad signbits");

    // Only the two corners that lie farthest along the normal and against it matter.
    vec3_t foremost = maxs;
    vec3_t hindmost = mins;
    if (plane.signbits & 1)
        std::swap(foremost.x, hindmost.x);
    if (plane.signbits & 2)
        std::swap(foremost.y, hindmost.y);
    if (plane.signbits & 4)
        std::swap(foremost.z, hindmost.z);

    return (Dot(plane.normal, foremost) >= plane.dist ? SIDE_FRONT : 0) |
           (Dot(plane.normal, hindmost) < plane.dist ? SIDE_BACK : 0);
}
