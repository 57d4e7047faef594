// Walks of a clipping hull's tree. A line is cut at each plane that it crosses, and the nearer piece is traced first,
// so the first solid leaf that it enters is the impact.
//
// A distance that is not a number counts as in front of its plane, so such a line takes one path like any other.

#include "server/hull.h"

#include <algorithm>

#include "core/console.h"
#include "core/system.h"

namespace {

constexpr double HULL_EPSILON = 1.0 / 32; // a move stops this far short of the plane that it hits
constexpr float BACK_OFF_STEP = 0.1f;     // of the piece that ends in solid

// A place on the traced line, and how far along the whole move it lies.
struct stop_t {
    float fraction;
    vec3_t point;
};

const clipnode_t& CheckedNode(const hull_t& hull, int node, const char* caller)
{
    if (node < hull.first_clipnode || node > hull.last_clipnode)
        Sys_Error("%s: bad node number", caller);
    return hull.clipnodes[node];
}

float PlaneDistance(const bsp_plane_t& plane, const vec3_t& point)
{
    return (plane.type < PLANE_AXIAL_TYPES ? point[plane.type] : Dot(plane.normal, point)) - plane.dist;
}

inline stop_t Between(const stop_t& from, const stop_t& to, float part)
{
    return {from.fraction + (to.fraction - from.fraction) * part, from.point + (to.point - from.point) * part};
}

// The part of a piece, from 0 to 1, that brings it close to the plane from which its ends are t1 and t2 away.
float PartBeforePlane(float t1, float t2)
{
    const double approach = static_cast<double>(t1) + (t1 < 0 ? HULL_EPSILON : -HULL_EPSILON);
    const auto part = static_cast<float>(approach / static_cast<double>(t1 - t2));
    return part > 0 ? std::min(part, 1.0f) : 0;
}

void EnterLeaf(trace_t& trace, int contents)
{
    if (contents == CONTENTS_SOLID) {
        trace.start_solid = true;
        return;
    }
    trace.all_solid = false;
    (contents == CONTENTS_EMPTY ? trace.in_open : trace.in_water) = true;
}

// Rounding may have put the impact inside another wall: retreats along the piece until it is not.
stop_t BackOutOfSolid(const hull_t& hull, const stop_t& from, const stop_t& to, float part)
{
    stop_t stop = Between(from, to, part);
    while (SV_HullPointContents(hull, hull.first_clipnode, stop.point) == CONTENTS_SOLID) {
        part -= BACK_OFF_STEP;
        if (part < 0) {
            Con_DPrintf("backup past 0\n");
            break;
        }
        stop = Between(from, to, part);
    }
    return stop;
}

void RecordImpact(trace_t& trace, const bsp_plane_t& plane, bool from_behind, const stop_t& stop)
{
    trace.plane_normal = from_behind ? -plane.normal : plane.normal;
    trace.plane_dist = from_behind ? -plane.dist : plane.dist;
    trace.fraction = stop.fraction;
    trace.end_pos = stop.point;
}

bool TracePiece(const hull_t& hull, int node, stop_t from, const stop_t& to, trace_t& trace)
{
    while (node >= 0) {
        const clipnode_t& clipnode = CheckedNode(hull, node, "SV_RecursiveHullCheck");
        const bsp_plane_t& plane = hull.planes[clipnode.planenum];
        const float t1 = PlaneDistance(plane, from.point);
        const float t2 = PlaneDistance(plane, to.point);
        const bool from_behind = t1 < 0;
        node = clipnode.children[t2 < 0];
        if (from_behind == (t2 < 0))
            continue;

        const float part = PartBeforePlane(t1, t2);
        const stop_t mid = Between(from, to, part);
        if (!TracePiece(hull, clipnode.children[from_behind], from, mid, trace))
            return false;

        if (SV_HullPointContents(hull, node, mid.point) == CONTENTS_SOLID) {
            if (!trace.all_solid)
                RecordImpact(trace, plane, from_behind, BackOutOfSolid(hull, from, to, part));
            return false;
        }
        from = mid;
    }
    EnterLeaf(trace, node);
    return true;
}

} // namespace

int SV_HullPointContents(const hull_t& hull, int node, vec3_t point)
{
    while (node >= 0) {
        const clipnode_t& clipnode = CheckedNode(hull, node, "SV_HullPointContents");
        node = clipnode.children[PlaneDistance(hull.planes[clipnode.planenum], point) < 0];
    }
    return node;
}

bool SV_RecursiveHullCheck(const hull_t& hull, int node, float p1f, float p2f, vec3_t p1, vec3_t p2, trace_t& trace)
{
    return TracePiece(hull, node, {p1f, p1}, {p2f, p2}, trace);
}
