// Convex polygons, and cutting them with planes.

#pragma once

#include <array>
#include <vector>

#include "assets/vec.h"

namespace assets {

constexpr double ON_PLANE = 0.001; // a point nearer to a plane than this lies on it

// Corners run clockwise as seen from the front. A polygon that was cut away has none.
using polygon_t = std::vector<xyz_t>;

// The sides of a plane that a polygon reaches, as bits. FRONT and BACK are also a node's children, plus one.
enum reach_t { COPLANAR = 0, FRONT = 1, BACK = 2, ACROSS = 3 };

reach_t Reach(const polygon_t& polygon, const plane_t& plane);

// A square on the plane, larger than any level.
polygon_t WholePlane(const plane_t& plane);

// The parts in front and behind. A polygon that lies on the plane has neither.
std::array<polygon_t, 2> Split(const polygon_t& polygon, const plane_t& plane);

// Cuts off what lies in front. A polygon that lies on the plane stays.
void KeepBehind(polygon_t& polygon, const plane_t& plane);

// The union of two polygons on one plane, if they share an edge and it is convex; otherwise nothing.
polygon_t Join(const polygon_t& a, const polygon_t& b, xyz_t normal);

bounds_t Bounds(const polygon_t& points);
xyz_t Centre(const polygon_t& points);

} // namespace assets
