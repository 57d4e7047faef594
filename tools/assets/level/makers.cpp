// The brushes that levels are built from, and carving one out of others.

#include "assets/level/solids.h"

namespace assets {
namespace {

// Builds brushes as lists of outward-facing planes, the solid being what lies at or behind all of
// them. Side pairs a plane with its texture mapping, and the shapes are put together from such
// sides. Carve swaps each brush that a hole may overlap for the pieces that Subtract leaves, which
// is also how Room hollows a block.
constexpr double WALL_THICKNESS = 16;

// Exact zeros and ones keep the sides of a prism that lie along an axis on the engine's quick paths.
double Tidy(double value)
{
    return std::round(value * 0x1p40) * 0x1p-40;
}

// Drops the sides that other sides have cut away.
brush_t Trimmed(const brush_t& brush)
{
    brush_t trimmed{{}, brush.contents, brush.detail};
    for (const brush_side_t& side : brush.sides)
        if (!SidePolygon(brush, side).empty())
            trimmed.sides.push_back(side);
    return trimmed;
}

// What is left of `brush` around `hole`, in convex pieces.
std::vector<brush_t> Subtract(const brush_t& brush, const brush_t& hole)
{
    std::vector<brush_t> pieces;
    brush_t rest = brush;
    for (const brush_side_t& side : hole.sides) {
        const reach_t reach = Reach(Corners(rest), side.plane);
        // The hole misses the brush, so the pieces cut so far are dropped and the brush stays
        // whole.
        if (reach == FRONT)
            return {brush};
        if (reach != ACROSS)
            continue;
        // The part beyond this side becomes a piece and the rest shrinks behind it, so no two
        // pieces overlap. Cutting 4 to 6 out of 0 to 10 on each axis gives x 0 to 4, x 6 to 10,
        // then y and z pieces within x 4 to 6.
        brush_t outside = rest;
        outside.sides.push_back({-side.plane, side.mapping});
        pieces.push_back(Trimmed(outside));
        rest.sides.push_back(side);
    }
    return pieces;
}

} // namespace

bool brush_t::Holds(xyz_t point) const
{
    return std::ranges::all_of(sides, [&](const brush_side_t& side) { return side.plane.Distance(point) <= 0; });
}

brush_side_t Side(xyz_t normal, xyz_t through, const paint_t& paint)
{
    const xyz_t size{std::abs(normal.x), std::abs(normal.y), std::abs(normal.z)};
    const double texels = 1 / paint.scale;
    mapping_t mapping{paint.texture, {{texels, 0, 0}, {0, 0, -texels}}, {paint.s_offset, paint.t_offset}};
    if (size.z >= size.x && size.z >= size.y)
        mapping.axes[1] = {0, -texels, 0};
    else if (size.x > size.y - ON_PLANE)
        mapping.axes[0] = {0, texels, 0};
    return {{Unit(normal), Dot(Unit(normal), through)}, mapping};
}

brush_t Box(xyz_t mins, xyz_t maxs, const paint_t& paint, contents_t contents)
{
    brush_t box{{}, contents};
    for (const xyz_t& axis : AXES) {
        box.sides.push_back(Side(-axis, mins, paint));
        box.sides.push_back(Side(axis, maxs, paint));
    }
    return box;
}

brush_t Ramp(xyz_t mins, xyz_t maxs, xyz_t uphill, const paint_t& paint)
{
    const xyz_t size = maxs - mins;
    // For a size of 64 by 32 by 16 and uphill along x, this is (-16, 0, 64): the slope through the
    // middle meets the bottom at x 0 and the top at x 64.
    const xyz_t normal = xyz_t{0, 0, std::abs(Dot(size, uphill))} - uphill * size.z;
    brush_t ramp = Box(mins, maxs, paint);
    ramp.sides.push_back(Side(normal, (mins + maxs) * 0.5, paint));
    return Trimmed(ramp);
}

brush_t Prism(xyz_t base, double radius, double height, int side_count, const paint_t& paint)
{
    brush_t prism{{Side({0, 0, -1}, base, paint), Side({0, 0, 1}, base + xyz_t{0, 0, height}, paint)}};
    for (int i = 0; i < side_count; i++) {
        const double angle = 2 * M_PI * i / side_count;
        const xyz_t normal{Tidy(std::cos(angle)), Tidy(std::sin(angle)), 0};
        // The radius reaches the middle of a side, not a corner: four sides at radius 32 make a
        // square 64 wide.
        prism.sides.push_back(Side(normal, base + normal * radius, paint));
    }
    return prism;
}

std::vector<brush_t> Room(xyz_t mins, xyz_t maxs, const paint_t& paint)
{
    const bounds_t outer = bounds_t{mins, maxs}.Grown(WALL_THICKNESS);
    std::vector<brush_t> slabs{Box(outer.mins, outer.maxs, paint)};
    Carve(slabs, Box(mins, maxs, paint));
    return slabs;
}

brush_t Painted(brush_t brush, xyz_t facing, const paint_t& paint)
{
    // Sides within 60 degrees of `facing` match; their mapping changes but their plane does not.
    for (brush_side_t& side : brush.sides)
        if (Dot(side.plane.normal, Unit(facing)) > 0.5)
            side.mapping = Side(side.plane.normal, {}, paint).mapping;
    return brush;
}

void Carve(std::vector<brush_t>& brushes, const brush_t& hole)
{
    const polygon_t corners = Corners(hole);
    const auto keeps_out = [&](const brush_side_t& side) { return Reach(corners, side.plane) == FRONT; };
    std::vector<brush_t> carved;
    for (brush_t& brush : brushes) {
        // A side with the whole hole in front of it parts the two, so the brush is kept uncut,
        // even where they touch.
        if (std::ranges::any_of(brush.sides, keeps_out))
            carved.push_back(std::move(brush));
        else
            for (brush_t& piece : Subtract(brush, hole))
                carved.push_back(std::move(piece));
    }
    brushes = std::move(carved);
}

} // namespace assets
