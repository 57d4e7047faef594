// Convex polygons, and cutting them with planes.

#include "assets/level/polygon.h"

namespace assets {
namespace {

// Sorts, cuts and joins convex polygons, counting a point within ON_PLANE of a plane as on it. A
// brush side starts as the huge square of WholePlane and is cut down by KeepBehind, which asks
// Reach whether anything lies in front and leaves the cutting to Split. Join does the reverse, and
// has ConvexOutline check and tidy the result.
constexpr double FAR_AWAY = 131072;

bool Same(xyz_t a, xyz_t b)
{
    return Dot(a - b, a - b) < ON_PLANE * ON_PLANE;
}

// The outline without the corners at which it runs straight on; nothing if it turns the wrong way anywhere.
polygon_t ConvexOutline(const polygon_t& outline, xyz_t normal)
{
    polygon_t corners;
    const size_t count = outline.size();
    for (size_t i = 0; i < count; i++) {
        // Corners run clockwise, so this points out of the polygon, and a next corner on that side
        // of the edge means a dent. Two equal squares side by side give six corners, of which the
        // two at the seam run straight on and are dropped.
        const xyz_t outward = Unit(Cross(normal, outline[i] - outline[(i + count - 1) % count]));
        const double bulge = Dot(outline[(i + 1) % count] - outline[i], outward);
        if (bulge > ON_PLANE)
            return {};
        if (bulge < -ON_PLANE)
            corners.push_back(outline[i]);
    }
    return corners;
}

} // namespace

reach_t Reach(const polygon_t& polygon, const plane_t& plane)
{
    int reach = COPLANAR;
    for (const xyz_t& corner : polygon) {
        const double distance = plane.Distance(corner);
        reach |= distance > ON_PLANE ? FRONT : distance < -ON_PLANE ? BACK : COPLANAR;
    }
    return static_cast<reach_t>(reach);
}

polygon_t WholePlane(const plane_t& plane)
{
    // The helper axis must not run along the normal, or the cross product would vanish.
    const xyz_t askew = std::abs(plane.normal.z) > 0.7 ? xyz_t{0, 1, 0} : xyz_t{0, 0, 1};
    const xyz_t right = Unit(Cross(askew, plane.normal)) * FAR_AWAY;
    const xyz_t up = Cross(plane.normal, right);
    const xyz_t middle = plane.normal * plane.dist;
    return {middle - right + up, middle + right + up, middle + right - up, middle - right - up};
}

std::array<polygon_t, 2> Split(const polygon_t& polygon, const plane_t& plane)
{
    std::array<polygon_t, 2> parts;
    if (const reach_t reach = Reach(polygon, plane); reach != ACROSS) {
        if (reach != COPLANAR)
            parts[reach - 1] = polygon;
        return parts;
    }
    for (polygon_t& part : parts)
        part.reserve(polygon.size() + 1);
    for (size_t i = 0; i < polygon.size(); i++) {
        const xyz_t from = polygon[i];
        const xyz_t to = polygon[(i + 1) % polygon.size()];
        const double here = plane.Distance(from);
        const double next = plane.Distance(to);
        // A corner on the plane goes to both parts, so a crossing is added only between corners
        // clearly on opposite sides; otherwise the point would come twice. With `here` 3 and
        // `next` -1 it lies 3/4 of the way along.
        if (here >= -ON_PLANE)
            parts[0].push_back(from);
        if (here <= ON_PLANE)
            parts[1].push_back(from);
        if (std::min(here, next) < -ON_PLANE && std::max(here, next) > ON_PLANE)
            for (polygon_t& part : parts)
                part.push_back(from + (to - from) * (here / (here - next)));
    }
    return parts;
}

void KeepBehind(polygon_t& polygon, const plane_t& plane)
{
    // Without this test a polygon on the plane would be lost, since Split gives it no parts.
    if (Reach(polygon, plane) & FRONT)
        polygon = std::move(Split(polygon, plane)[1]);
}

polygon_t Join(const polygon_t& a, const polygon_t& b, xyz_t normal)
{
    for (size_t i = 0; i < a.size(); i++) {
        for (size_t j = 0; j < b.size(); j++) {
            // Both polygons run clockwise, so the shared edge runs opposite ways in them.
            if (!Same(a[i], b[(j + 1) % b.size()]) || !Same(a[(i + 1) % a.size()], b[j]))
                continue;
            polygon_t outline;
            for (size_t k = 1; k < a.size(); k++)
                outline.push_back(a[(i + k) % a.size()]);
            for (size_t k = 1; k < b.size(); k++)
                outline.push_back(b[(j + k) % b.size()]);
            return ConvexOutline(outline, normal);
        }
    }
    return {};
}

bounds_t Bounds(const polygon_t& points)
{
    bounds_t bounds;
    for (const xyz_t& point : points)
        bounds.Add(point);
    return bounds;
}

xyz_t Centre(const polygon_t& points)
{
    xyz_t sum;
    for (const xyz_t& point : points)
        sum = sum + point;
    // At least one point is needed, as the sum is divided by their number.
    return sum * (1.0 / static_cast<double>(points.size()));
}

} // namespace assets
