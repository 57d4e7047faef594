#include "sample/art/figure.h"

#include <numbers>

namespace sample {

namespace {

constexpr int SKIN_WIDTH = 32;
constexpr int MIN_BAND_ROWS = 3;
constexpr double PI = std::numbers::pi;

// The engine's own shading is faint, so a light from above is painted into the skin.
constexpr double PAINTED_LIGHT = 3.2; // shades
constexpr tone_t BARS{STEEL, 1};      // of a grille, and round a window

struct vertex_t {
    xyz_t rest;
    int bone;
};

struct build_t {
    assets::mesh_t mesh;
    std::vector<vertex_t> vertexes;
    image_t skin{SKIN_WIDTH, 0};
};

// `around` runs from 0 at the part's front to 1 at its back by way of its left, and on to 2 by its right.
xyz_t Outward(const part_t& part, double around)
{
    const xyz_t axis = Unit(part.to - part.from);
    const xyz_t left = Unit(xyz_t{0, 1, 0} - axis * axis.y);
    return Cross(left, axis) * std::cos(around * PI) + left * (std::sin(around * PI) * part.breadth);
}

// The pattern at column `x` and row `y` of a band, where `plain` is the lit ground.
tone_t Patterned(const finish_t& finish, tone_t plain, int x, int y, int rows)
{
    const double down = 2 * (y + 0.5) / rows - 1;             // from -1 to 1
    const double port = std::hypot(x / 9.5, down);            // from the middle of the front, in a window's radii
    const double side = std::abs(x - (SKIN_WIDTH - 1) / 2.0); // columns from the middle of the flank
    switch (finish.pattern) {
    case RIVETS: // a bright head beside its shadow
        if (x % 5 == 2 && y == rows / 2)
            return plain + 4;
        return x % 5 == 2 && y == rows / 2 - 1 ? plain + -3 : plain;
    case RIBS:
        return plain + (y % 3 == 0 ? -3 : 0.5);
    case SLATS:
        return x % 8 >= 2 && x % 8 < 6 ? finish.accent + 4 * (0.5 - std::abs(down)) : plain;
    case PORT:
        if (port < 0.72)
            return finish.accent + (3 - 7 * port + 2 * down);
        return port < 0.86 ? BARS : plain;
    case GRILLE:
        if (x > 9 || std::abs(down) > 0.8)
            return plain;
        return x % 3 == 2 || x == 9 ? BARS : finish.accent + (-4 * down - x / 3.0);
    case CROSS:
        return (side < 2 && std::abs(down) < 0.7) || (side < 6 && std::abs(down) < 0.25) ? finish.accent : plain;
    default:
        return plain;
    }
}

// Adds the rows of the band that starts at ring `index` to the skin.
void PaintBand(image_t& skin, const part_t& part, size_t index, double texels_per_unit)
{
    const ring_t& start = part.rings[index];
    const ring_t& end = part.rings[index + 1];
    const double rise = (end.along - start.along) * Length(part.to - part.from);
    const double flare = end.radius - start.radius;
    const int rows = std::max(MIN_BAND_ROWS, static_cast<int>(std::hypot(rise, flare) * texels_per_unit));
    const bool glows = start.finish.tone.ramp >= FLAME;

    for (int y = 0; y < rows; y++, skin.height++) {
        for (int x = 0; x < SKIN_WIDTH; x++) {
            const xyz_t normal = Unit(Outward(part, x / (SKIN_WIDTH - 1.0)) * rise - Unit(part.to - part.from) * flare);
            const double gleam = std::pow(std::abs(Dot(normal, Unit(xyz_t{0.7, 0.6, 0.4}))), 8);
            const double light = PAINTED_LIGHT * (normal.z + gleam - 0.4) + (y == 0 ? -1.5 : y == rows - 1 ? 1 : 0);
            const tone_t plain = start.finish.tone + (glows ? 0 : light) + Grain(x, skin.height) / 2 +
                                 Billow(x / 4.0, skin.height / 5.0);
            skin.pixels.push_back(Patterned(start.finish, plain, x, y, rows).Colour());
        }
    }
}

// Adds the vertexes of one ring, and returns the index for each side. A closed ring has only one.
std::vector<int> AddRing(build_t& build, const part_t& part, const ring_t& ring, int row)
{
    std::vector<int> indexes;
    for (int side = 0; side < part.sides; side++) {
        if (side == 0 || ring.radius > 0) {
            const double around = 2.0 * side / part.sides;
            const double column = ring.radius > 0 ? std::min(around, 2 - around) : 0.5;
            const xyz_t centre = part.from + (part.to - part.from) * ring.along;
            build.vertexes.push_back({centre + Outward(part, around) * ring.radius, part.bone});
            build.mesh.texels.push_back({static_cast<int>(column * (SKIN_WIDTH - 1)), row});
        }
        indexes.push_back(static_cast<int>(build.vertexes.size()) - 1);
    }
    return indexes;
}

// `rows` holds the skin row of each ring.
void AddPart(build_t& build, const part_t& part, const std::vector<int>& rows)
{
    std::vector<int> below = AddRing(build, part, part.rings[0], rows[0]);
    for (size_t ring = 1; ring < part.rings.size(); ring++) {
        const std::vector<int> above = AddRing(build, part, part.rings[ring], rows[ring]);
        for (int side = 0; side < part.sides; side++) {
            // The right half is split along the other diagonal, so that the skin lies on both halves alike.
            const int next = (side + 1) % part.sides;
            const bool left = side < part.sides / 2;
            if (above[side] != above[next])
                build.mesh.triangles.push_back({{below[left ? side : next], above[side], above[next]}});
            if (below[side] != below[next])
                build.mesh.triangles.push_back({{below[side], above[left ? next : side], below[next]}});
        }
        below = above;
    }
}

xyz_t Posed(const figure_t& figure, const pose_t& pose, const vertex_t& vertex)
{
    xyz_t point = vertex.rest;
    for (int bone = vertex.bone; bone >= 0; bone = figure.bones[bone].parent) {
        const move_t move = bone < std::ssize(pose.moves) ? pose.moves[bone] : move_t{};
        const xyz_t pivot = figure.bones[bone].pivot;
        const xyz_t arm = (point - pivot) * move.scale;
        const double sine = std::sin(move.pitch * PI / 180);
        const double cosine = std::cos(move.pitch * PI / 180);
        point = pivot + move.shift + xyz_t{arm.x * cosine + arm.z * sine, arm.y, arm.z * cosine - arm.x * sine};
    }
    return point;
}

assets::mesh_frame_t PosedFrame(const figure_t& figure, const pose_t& pose, const std::vector<vertex_t>& vertexes)
{
    assets::mesh_frame_t frame{.name = pose.name};
    double lowest = HUGE_VAL;
    for (const vertex_t& vertex : vertexes) {
        const xyz_t point = Posed(figure, pose, vertex);
        frame.points.push_back(point);
        lowest = std::min(lowest, point.z);
    }
    for (xyz_t& point : frame.points)
        point.z += figure.ground.value_or(lowest) - lowest;
    return frame;
}

} // namespace

assets::bytes_t FigureModel(const figure_t& figure)
{
    build_t build;
    for (part_t part : figure.parts) {
        std::vector<int> rows = {build.skin.height};
        for (size_t band = 0; band + 1 < part.rings.size(); band++) {
            PaintBand(build.skin, part, band, figure.texels_per_unit);
            rows.push_back(build.skin.height);
        }
        rows.back()--;
        AddPart(build, part, rows);

        part.bone = figure.bones[part.bone].opposite;
        part.from.y = -part.from.y;
        part.to.y = -part.to.y;
        if (part.bone >= 0)
            AddPart(build, part, rows);
    }

    build.mesh.skins = {build.skin};
    build.mesh.flags = figure.flags;
    for (const pose_t& pose : figure.poses)
        build.mesh.frames.emplace_back(PosedFrame(figure, pose, build.vertexes));
    return assets::Mesh(build.mesh);
}

} // namespace sample
