// Building a level by hollowing out its rooms and then furnishing them.

#include "sample/levels/site.h"

#include "assets/level/solids.h"
#include "sample/levels/textures.h"
#include "sample/palette.h"

namespace sample::levels {
namespace {

// Two hollows that should stay apart need room for both their walls, hence the 32 in the header.
constexpr double WALL = 16;
// No band may stand out further than this, or a passage would leave a strip of it across the
// opening.
constexpr double DEEPEST_BAND = 12;

} // namespace

xyz_t site_t::Turned(xyz_t vector) const
{
    // Swapping coordinates keeps them exact, and subtracting from 0 avoids a negative zero. One
    // turn takes EAST to NORTH.
    for (int i = 0; i < quarters; i++)
        vector = {0 - vector.y, vector.x, vector.z};
    return vector;
}

brush_t site_t::Placed(brush_t brush) const
{
    for (auto& [plane, mapping] : brush.sides) {
        plane.normal = Turned(plane.normal);
        // The normal has to be turned before this. The front of a sconce, at 12, on a site turned
        // once at y = -144 gets the normal NORTH and the distance -132.
        plane.dist += Dot(plane.normal, origin);
        for (int axis = 0; axis < 2; axis++) {
            mapping.axes[axis] = Turned(mapping.axes[axis]);
            // Takes back what the move adds to the texture coordinate, so a point of the brush
            // keeps its texel.
            mapping.offsets[axis] -= Dot(mapping.axes[axis], origin);
        }
    }
    return brush;
}

site_t site_t::At(xyz_t place, int quarter_turns) const
{
    site_t site = *this;
    // `place` is turned by the turns so far and not by the new ones. Chaining At({},
    // turns).At({-224, 0, 0}) therefore steps out to a different wall for each number of turns.
    site.origin = origin + Turned(place);
    site.quarters = (quarters + quarter_turns) % 4;
    return site;
}

void site_t::Hollow(const brush_t& space, const finish_t& finish) const
{
    brush_t hollow = space;
    for (assets::brush_side_t& side : hollow.sides) {
        // The normals point out of the space, so the side that faces up is the ceiling. The 45
        // degree cuts of a vault pass 0.5 too and count as ceiling.
        const double upward = side.plane.normal.z;
        side.mapping.texture = upward > 0.5 ? finish.ceiling : upward < -0.5 ? finish.floor : finish.wall;
    }
    plan.hollows.push_back(Placed(hollow));
}

void site_t::Passage(xyz_t mins, xyz_t maxs, const finish_t& finish) const
{
    Hollow(Box(mins, maxs, {}), finish);
    const xyz_t margin{DEEPEST_BAND, DEEPEST_BAND, 0};
    plan.band_gaps.push_back(Placed(Box(mins - margin, maxs + margin, {"plinth"})));
}

void site_t::Band(xyz_t mins, xyz_t maxs, double depth, const paint_t& paint) const
{
    std::vector<brush_t> ring{Box(mins, maxs, paint)};
    // The inner box is as high as the outer one, which leaves a ring without top or bottom.
    Carve(ring, Box(mins + xyz_t{depth, depth, 0}, maxs - xyz_t{depth, depth, 0}, paint));
    for (const brush_t& piece : ring)
        plan.bands.push_back(Placed(piece));
}

void site_t::Add(const brush_t& brush) const
{
    plan.level.brushes.push_back(Placed(brush));
}

void site_t::Light(xyz_t place, double brightness, double radius, light_style_t style) const
{
    plan.level.lights.push_back({At(place).origin, brightness, radius, style});
}

void site_t::Spawn(const std::string& classname, xyz_t place, std::map<std::string, std::string> keys) const
{
    // "angles" from the caller are kept as they are, in the level's directions and not the site's.
    if (quarters != 0 && !keys.contains("angles"))
        keys["angle"] = std::to_string(90 * quarters);
    plan.level.entities.push_back({classname, At(place).origin, std::move(keys)});
}

void site_t::Machine(const std::string& classname, std::vector<brush_t> brushes,
                     std::map<std::string, std::string> keys, bool turns) const
{
    // A turning machine keeps its brushes around its own origin, and the site's quarter turns do
    // not reach them. Others are placed in the level, with their origin at zero.
    if (!turns)
        for (brush_t& brush : brushes)
            brush = Placed(brush);
    plan.level.entities.push_back({classname, turns ? origin : xyz_t{}, std::move(keys), std::move(brushes)});
}

brush_t Vault(xyz_t mins, xyz_t maxs, double cut)
{
    brush_t vault = Box(mins, maxs, {});
    // The cut starts `cut` below the ceiling at the wall: in the porch at z = 128, meeting the
    // ceiling of 192 at y = -80.
    vault.sides.push_back(assets::Side({0, -1, 1}, {0, mins.y, maxs.z - cut}, {}));
    vault.sides.push_back(assets::Side({0, 1, 1}, {0, maxs.y, maxs.z - cut}, {}));
    return vault;
}

assets::level_t Finish(const plan_t& plan, const std::string& title)
{
    std::vector<brush_t> brushes;
    for (const brush_t& hollow : plan.hollows) {
        const assets::bounds_t block = assets::Bounds(Corners(hollow)).Grown(WALL);
        // Its own hollow is carved first, or a neighbour's cut along the same plane would give a wall its texture.
        std::vector<brush_t> walls{Box(block.mins, block.maxs, {"plinth"})};
        Carve(walls, hollow);
        brushes.insert(brushes.end(), walls.begin(), walls.end());
    }
    // This second round opens touching hollows into each other, since the walls of one reach 16
    // into the next.
    for (const brush_t& hollow : plan.hollows)
        Carve(brushes, hollow);

    // Bands and furniture join after the carving, because they stand inside the hollows and would
    // be carved away. The gaps cut the bands but not the furniture.
    std::vector<brush_t> details = plan.bands;
    for (const brush_t& gap : plan.band_gaps)
        Carve(details, gap);
    details.insert(details.end(), plan.level.brushes.begin(), plan.level.brushes.end());
    for (brush_t& detail : details) {
        detail.detail = true;
        brushes.push_back(detail);
    }

    assets::level_t level = plan.level;
    // Replaces the brushes that came with the copy; they are among the details already, and
    // appending would double them.
    level.brushes = brushes;
    level.keys["message"] = title;
    level.textures = Textures();
    level.palette = assets::Palette(GamePalette());
    level.ambient = 12;
    level.sunlight = 190;
    level.to_sun = {-3, -2, 5};
    level.soft_shadows = true;
    return level;
}

} // namespace sample::levels
