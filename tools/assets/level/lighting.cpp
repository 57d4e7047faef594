// Light maps: direct light only, with a ray through the world's tree from every sample to every light in range.

#include "assets/level/lighting.h"

#include <optional>
#include <span>

namespace assets {
namespace {

constexpr double LIFT = 0.5; // rays start this far off the face, so that it does not shade itself
constexpr double SUN_DISTANCE = 16384;

// Where a sample is measured, in texels from its place on the grid.
constexpr std::array<double, 2> SHARP[] = {{0, 0}};
constexpr std::array<double, 2> SOFT[] = {{-6, -2}, {2, -6}, {6, 2}, {-2, 6}};

struct grid_axis_t {
    int first; // texel
    int count;
};

// The engine finds the grid from the corners in single precision, and a rounding can add a row: so round as it does.
grid_axis_t GridAxis(const face_t& face, int axis)
{
    const xyz_t along = face.mapping->axes[axis];
    const auto texel = [&](xyz_t corner) {
        const auto term = [&](int k) { return static_cast<float>(corner[k]) * static_cast<float>(along[k]); };
        return ((term(0) + term(1)) + static_cast<float>(face.mapping->offsets[axis])) + term(2);
    };
    const auto [low, high] = std::ranges::minmax(face.polygon, {}, texel);
    const int first = static_cast<int>(std::floor(texel(low) / TEXELS_PER_SAMPLE));
    const int last = static_cast<int>(std::ceil(texel(high) / TEXELS_PER_SAMPLE));
    return {first * TEXELS_PER_SAMPLE, last - first + 1};
}

// The point of the face's plane at the texel (s, t).
xyz_t PointAt(const face_t& face, double s, double t)
{
    const auto& [texture, axes, offsets] = *face.mapping;
    const xyz_t normal = face.plane.normal;
    const xyz_t sum = Cross(axes[1], normal) * (s - offsets[0]) + Cross(normal, axes[0]) * (t - offsets[1]) +
                      Cross(axes[0], axes[1]) * face.plane.dist;
    return sum * (1 / Dot(axes[0], Cross(axes[1], normal)));
}

// Where the way from `from` to `to` first enters a solid leaf.
std::optional<xyz_t> FirstHit(const tree_node_t* node, xyz_t from, xyz_t to)
{
    while (!node->IsLeaf()) {
        const double start = node->plane.Distance(from);
        const double end = node->plane.Distance(to);
        if ((start < 0) != (end < 0)) {
            const xyz_t crossing = from + (to - from) * (start / (start - end));
            if (const std::optional<xyz_t> hit = FirstHit(&node->children[start < 0], from, crossing))
                return hit;
            from = crossing;
        }
        node = &node->children[end < 0];
    }
    return node->IsSolid() ? std::optional{from} : std::nullopt;
}

// The nearest point to `point` that is safely inside the polygon.
xyz_t NearestInside(const face_t& face, xyz_t point)
{
    bool inside = true;
    xyz_t nearest = face.polygon[0];
    for (size_t i = 0; i < face.polygon.size(); i++) {
        const xyz_t from = face.polygon[i];
        const xyz_t edge = face.polygon[(i + 1) % face.polygon.size()] - from;
        inside &= Dot(point - from, Cross(face.plane.normal, edge)) < -ON_PLANE;
        const xyz_t foot = from + edge * std::clamp(Dot(point - from, edge) / Dot(edge, edge), 0.0, 1.0);
        if (Dot(foot - point, foot - point) < Dot(nearest - point, nearest - point))
            nearest = foot;
    }
    const xyz_t inward = Centre(face.polygon) - nearest;
    return inside ? point : nearest + inward * (1 / std::max(Length(inward), 1.0));
}

// The grid overhangs the face. Samples out there stay where they are, to match the next face's, unless a wall is in
// the way: its darkness, or the light of the room behind it, would bleed in.
xyz_t MeasuringPoint(const scene_t& scene, const face_t& face, xyz_t origin, xyz_t on_plane)
{
    const xyz_t shift = origin + face.plane.normal * LIFT;
    const xyz_t on_face = NearestInside(face, on_plane);
    if (on_face == on_plane)
        return on_plane + shift;
    const xyz_t past = on_plane + Unit(on_plane - on_face) * LIFT;
    return (FirstHit(&scene.world, on_face + shift, past + shift) ? on_face : on_plane) + shift;
}

double Incidence(xyz_t normal, xyz_t to_light)
{
    return (1 + Dot(normal, Unit(to_light))) / 2;
}

double Lamplight(const scene_t& scene, const light_t& light, xyz_t point, xyz_t normal)
{
    const double falloff = 1 - Length(light.origin - point) / light.radius;
    if (falloff <= 0 || falloff == 1 || FirstHit(&scene.world, point, light.origin))
        return 0;
    return light.brightness * falloff * Incidence(normal, light.origin - point);
}

double Sunlight(const scene_t& scene, xyz_t point, xyz_t normal)
{
    const level_t& level = scene.level;
    if (level.sunlight <= 0 || Dot(normal, level.to_sun) <= 0)
        return 0;
    const std::optional<xyz_t> hit = FirstHit(&scene.world, point, point + Unit(level.to_sun) * SUN_DISTANCE);
    const auto holds_hit = [&](const bounds_t& sky) { return sky.Grown(LIFT).Touches({*hit, *hit}); };
    return !hit || std::ranges::any_of(scene.skies, holds_hit) ? level.sunlight * Incidence(normal, level.to_sun) : 0;
}

// Row by row, `spread.size()` points for each sample.
std::vector<xyz_t> MeasuringPoints(const scene_t& scene, const face_t& face, xyz_t origin,
                                   std::span<const std::array<double, 2>> spread)
{
    const grid_axis_t columns = GridAxis(face, 0);
    const grid_axis_t rows = GridAxis(face, 1);
    std::vector<xyz_t> points;
    for (int row = 0; row < rows.count; row++) {
        for (int column = 0; column < columns.count; column++) {
            for (const auto& [ds, dt] : spread) {
                const double s = columns.first + column * TEXELS_PER_SAMPLE + ds;
                const double t = rows.first + row * TEXELS_PER_SAMPLE + dt;
                points.push_back(MeasuringPoint(scene, face, origin, PointAt(face, s, t)));
            }
        }
    }
    return points;
}

} // namespace

std::map<int, bytes_t> LightFace(const scene_t& scene, const face_t& face, xyz_t origin)
{
    std::span<const std::array<double, 2>> spread = SHARP;
    if (scene.level.soft_shadows)
        spread = SOFT;
    const std::vector<xyz_t> points = MeasuringPoints(scene, face, origin, spread);
    const bounds_t bounds = Bounds(points);

    std::map<int, std::vector<double>> sums;
    const auto add = [&](int style, const auto& light_at) {
        std::vector<double>& sum = sums.try_emplace(style, points.size() / spread.size()).first->second;
        for (size_t i = 0; i < points.size(); i++)
            sum[i / spread.size()] += light_at(points[i]) / static_cast<double>(spread.size());
    };
    add(0, [&](xyz_t point) { return scene.level.ambient + Sunlight(scene, point, face.plane.normal); });
    for (const light_t& light : scene.level.lights)
        if (face.plane.Distance(light.origin - origin) > 0 &&
            bounds.Grown(light.radius).Touches({light.origin, light.origin}))
            add(light.style, [&](xyz_t point) { return Lamplight(scene, light, point, face.plane.normal); });

    std::map<int, bytes_t> maps;
    for (const auto& [style, sum] : sums)
        if (std::ranges::max(sum) >= 1)
            for (const double value : sum)
                PutU8(maps[style], static_cast<int>(std::clamp(std::round(value), 0.0, 255.0)));
    return maps;
}

} // namespace assets
