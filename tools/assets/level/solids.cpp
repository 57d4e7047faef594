// The geometry of brushes: their polygons, the skin of their union, and their swollen forms for the hulls.

#include "assets/level/solids.h"

namespace assets {
namespace {

// Removes from `pieces`, which lie on `plane`, what is inside the brush or pressed against it. Where they lie flush
// with one of its sides and face the same way, they are removed only if it `wins_ties`.
void Hide(std::vector<polygon_t>& pieces, const plane_t& plane, const brush_t& brush, bool wins_ties)
{
    std::vector<polygon_t> kept;
    for (polygon_t& piece : pieces) {
        std::vector<polygon_t> outside;
        polygon_t inside = piece;
        for (size_t i = 0; i < brush.sides.size() && !inside.empty(); i++) {
            const plane_t& side = brush.sides[i].plane;
            const reach_t reach = Reach(inside, side);
            if (reach == FRONT || (reach == COPLANAR && !wins_ties && Dot(side.normal, plane.normal) > 0)) {
                inside.clear();
            } else if (reach == ACROSS) {
                auto [front, back] = Split(inside, side);
                outside.push_back(std::move(front));
                inside = std::move(back);
            }
        }
        if (inside.empty())
            kept.push_back(std::move(piece)); // untouched, so it stays whole
        else
            kept.insert(kept.end(), outside.begin(), outside.end());
    }
    pieces = std::move(kept);
}

std::vector<polygon_t> ExposedPieces(const std::vector<brush_t>& brushes, const std::vector<bounds_t>& bounds,
                                     size_t owner, const brush_side_t& side)
{
    std::vector<polygon_t> pieces{SidePolygon(brushes[owner], side)};
    if (pieces[0].empty())
        return {};
    const bounds_t side_bounds = Bounds(pieces[0]).Grown(ON_PLANE);
    const contents_t contents = brushes[owner].contents;
    for (size_t i = 0; i < brushes.size(); i++) {
        if (i == owner || !side_bounds.Touches(bounds[i]))
            continue;
        if (brushes[i].contents == contents)
            Hide(pieces, side.plane, brushes[i], i > owner);
        else if (brushes[i].contents == contents_t::SOLID || (contents != contents_t::SOLID && i > owner))
            Hide(pieces, side.plane, brushes[i], true);
    }
    return pieces;
}

// Moving its own sides out is not enough: a box would catch on thin air beyond the brush's slanted edges and sharp
// corners. It also meets the brush with its own sides, and edge against edge.
std::vector<plane_t> ContactPlanes(const brush_t& brush)
{
    const polygon_t corners = Corners(brush);
    std::vector<plane_t> planes;
    const auto consider = [&](xyz_t normal, xyz_t through) {
        const auto parallel = [&](const plane_t& plane) { return Dot(plane.normal, normal) > 1 - 1e-9; };
        const plane_t plane{normal, Dot(normal, through)};
        if (std::ranges::none_of(planes, parallel) && Reach(corners, plane) == BACK)
            planes.push_back(plane);
    };
    const bounds_t bounds = Bounds(corners);
    for (const xyz_t& axis : AXES) {
        consider(-axis, bounds.mins);
        consider(axis, bounds.maxs);
    }
    for (const brush_side_t& side : brush.sides)
        consider(side.plane.normal, side.plane.normal * side.plane.dist);
    for (const brush_side_t& side : brush.sides) {
        const polygon_t polygon = SidePolygon(brush, side);
        // Each edge comes up twice, once in each direction.
        for (size_t i = 0; i < polygon.size(); i++)
            for (const xyz_t& axis : AXES)
                if (const xyz_t across = Cross(polygon[(i + 1) % polygon.size()] - polygon[i], axis);
                    Length(across) > ON_PLANE)
                    consider(Unit(across), polygon[i]);
    }
    return planes;
}

} // namespace

polygon_t SidePolygon(const brush_t& brush, const brush_side_t& side)
{
    polygon_t polygon = WholePlane(side.plane);
    for (const brush_side_t& other : brush.sides)
        KeepBehind(polygon, other.plane);
    return polygon;
}

polygon_t Corners(const brush_t& brush)
{
    polygon_t corners;
    for (const brush_side_t& side : brush.sides)
        for (const xyz_t& corner : SidePolygon(brush, side))
            corners.push_back(corner);
    return corners;
}

std::vector<face_t> Skin(const std::vector<brush_t>& brushes)
{
    std::vector<bounds_t> bounds(brushes.size());
    std::ranges::transform(brushes, bounds.begin(), [](const brush_t& brush) { return Bounds(Corners(brush)); });

    std::vector<face_t> faces;
    for (size_t i = 0; i < brushes.size(); i++) {
        for (const brush_side_t& side : brushes[i].sides) {
            for (const polygon_t& piece : ExposedPieces(brushes, bounds, i, side)) {
                faces.push_back({&side.mapping, side.plane, piece});
                if (brushes[i].contents != contents_t::SOLID)
                    faces.push_back({&side.mapping, -side.plane, {piece.rbegin(), piece.rend()}});
            }
        }
    }
    return faces;
}

brush_t Swollen(const brush_t& brush, const bounds_t& box)
{
    brush_t swollen{{}, brush.contents, brush.detail};
    for (plane_t plane : ContactPlanes(brush)) {
        for (int axis = 0; axis < 3; axis++)
            plane.dist -= plane.normal[axis] * (plane.normal[axis] > 0 ? box.mins : box.maxs)[axis];
        swollen.sides.push_back({plane});
    }
    return swollen;
}

} // namespace assets
