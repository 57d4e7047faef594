// The geometry of brushes: their polygons, the skin of their union, and their swollen forms for the hulls.

#pragma once

#include "assets/level.h"
#include "assets/level/polygon.h"

namespace assets {

constexpr xyz_t AXES[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

struct face_t {
    const mapping_t* mapping = nullptr; // in the brush that the face came from
    plane_t plane;                      // faces the viewer
    polygon_t polygon;
};

// Empty when the other sides leave nothing of this one.
polygon_t SidePolygon(const brush_t& brush, const brush_side_t& side);

// The corners of all the sides, with repeats.
polygon_t Corners(const brush_t& brush);

// Every piece of a side that no brush hides. The surface of a liquid comes twice, once facing each way.
std::vector<face_t> Skin(const std::vector<brush_t>& brushes);

// The places at which the origin of `box` would put some of it inside `brush`.
brush_t Swollen(const brush_t& brush, const bounds_t& box);

} // namespace assets
