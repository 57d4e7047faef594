/*
 * Makes the expected picture of a scene with one ray through the middle of each pixel, and
 * measures how far a drawn picture departs from it. Cast turns the camera's angles into axes and
 * keeps the nearest hit among the shapes. A brush shape finds where the ray enters each brush,
 * then gives the nearest side's texture coordinates to a shader for the colour. Compare looks near
 * each drawn pixel for an expected one that explains it, within a radius that callers can take
 * from EdgeTolerance. Ray directions must not be normalised, since hit parameters serve as depths
 * throughout.
 */
#include "ray_caster.h"

#include <numbers>

namespace {

constexpr double PIXEL_ASPECT = 1.3; // height over width
// Stored values are this over the depth, so nearer things have larger ones.
constexpr double Z_BUFFER_SCALE = 32768;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// Turns `a` toward `b`, and `b` along with it.
void Turn(xyz_t& a, xyz_t& b, double degrees)
{
    const double cos = std::cos(Radians(degrees));
    const double sin = std::sin(Radians(degrees));
    // The pair is worked out in full from the old axes before either is assigned; two separate
    // assignments would turn `b` by an `a` already changed.
    std::tie(a, b) = std::pair{a * cos + b * sin, b * cos - a * sin};
}

// The default means no hit: its infinite depth loses every comparison.
struct entry_t {
    double depth = HUGE_VAL;
    const assets::brush_side_t* side = nullptr;
};

// A ray is in a brush from the last plane that it passes inward to the first that it passes outward.
entry_t Enter(const assets::brush_t& brush, const ray_t& ray)
{
    // Starting from depth 0 ignores planes already passed behind the ray's origin.
    entry_t entry{0};
    double exit = HUGE_VAL;
    for (const assets::brush_side_t& side : brush.sides) {
        const double height = side.plane.Distance(ray.origin);
        // Positive when the ray runs against the outward normal, that is, into the brush.
        const double approach = -Dot(side.plane.normal, ray.direction);
        // Outside this plane and not coming nearer, the ray can never enter.
        if (approach <= 0 && height > 0)
            return {};
        if (approach < 0)
            exit = std::min(exit, height / approach);
        else if (approach > 0 && height / approach > entry.depth)
            entry = {height / approach, &side};
    }
    // For the pillar, a ray from the origin along x enters at 100 and leaves at 116, so it hits at
    // 100. A ray that starts inside a brush has no entry side and does not hit it.
    return entry.side && entry.depth <= exit ? entry : entry_t{};
}

std::optional<hit_t> HitBrushes(const assets::level_t& level, const std::vector<assets::brush_t>& brushes,
                                const ray_t& ray, const shader_t& shader)
{
    entry_t nearest;
    for (const assets::brush_t& brush : brushes)
        if (const entry_t entry = Enter(brush, ray); entry.depth < nearest.depth)
            nearest = entry;
    if (!nearest.side)
        return std::nullopt;

    // The side's axes and offsets turn the point into texels, which may be negative or far past
    // the image; Unlit wraps them.
    const assets::mapping_t& mapping = nearest.side->mapping;
    const xyz_t point = ray.At(nearest.depth);
    return hit_t{
        nearest.depth,
        shader({level.textures.at(mapping.texture), Dot(point, mapping.axes[0]) + mapping.offsets[0],
                Dot(point, mapping.axes[1]) + mapping.offsets[1], ray, nearest.depth, nearest.side->plane.normal})};
}

int Wrap(double coordinate, int size)
{
    // The floor brings negatives into range: -1 in 64 becomes 63. The final remainder is for a
    // tiny negative such as -1e-20, which rounds up to exactly 64 and must become 0.
    return static_cast<int>(coordinate - std::floor(coordinate / size) * size) % size;
}

// What the pixels near one place have to offer, against one drawn pixel.
struct neighbourhood_t {
    bool material = false, colour = false;
    double lowest_z = HUGE_VAL, highest_z = -HUGE_VAL;

    void Add(const hit_t& drawn, const hit_t& expected)
    {
        // Colours in one group of 16 count as one material, as Squares lays them out.
        material |= drawn.colour >> 4 == expected.colour >> 4;
        colour |= drawn.colour == expected.colour;
        lowest_z = std::min(lowest_z, Z_BUFFER_SCALE / expected.depth);
        highest_z = std::max(highest_z, Z_BUFFER_SCALE / expected.depth);
    }

    bool HoldsDepth(const hit_t& drawn) const
    {
        const double z = Z_BUFFER_SCALE / drawn.depth;
        // Anything between the extremes passes too, so a slope or an edge within the radius is
        // covered. The margin is 1% or one step, whichever is larger: 1% rules above a value of
        // about 100, the step below it.
        return z >= std::min(lowest_z * 0.99, lowest_z - 1.001) && z <= std::max(highest_z * 1.01, highest_z + 1);
    }
};

neighbourhood_t Around(const picture_t& expected, int x, int y, int radius, const hit_t& drawn)
{
    neighbourhood_t near;
    // Rows and columns are cut off at the picture's borders, so a corner pixel simply has fewer
    // neighbours.
    for (int row = std::max(y - radius, 0); row <= std::min(y + radius, expected.height - 1); row++)
        for (int column = std::max(x - radius, 0); column <= std::min(x + radius, expected.width - 1); column++)
            near.Add(drawn, expected.At(column, row));
    return near;
}

} // namespace

basis_t Basis(xyz_t angles)
{
    // With no angles the view looks along +x, with +y to its left.
    basis_t basis{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    // The order matters, as each turn uses axes that the earlier ones have moved. A yaw of 90
    // takes forward from +x to +y; a pitch of 90 then points it straight down.
    Turn(basis.right, basis.forward, angles.y);
    Turn(basis.up, basis.forward, angles.x);
    Turn(basis.up, basis.right, angles.z);
    return basis;
}

std::ostream& operator<<(std::ostream& out, const camera_t& camera)
{
    const auto& [origin, angles, fov] = camera;
    return out << "from " << origin.x << ' ' << origin.y << ' ' << origin.z << ", angles " << angles.x << ' '
               << angles.y << ' ' << angles.z << ", fov " << fov;
}

int Unlit(const side_hit_t& hit)
{
    return hit.texture.At(Wrap(hit.s, hit.texture.width), Wrap(hit.t, hit.texture.height));
}

shape_t World(const assets::level_t& level, shader_t shader)
{
    return [&level, shader](const ray_t& ray) { return HitBrushes(level, level.brushes, ray, shader); };
}

shape_t Placed(const assets::level_t& level, int entity, xyz_t origin, xyz_t angles)
{
    return [&level, entity, origin, basis = Basis(angles), shader = shader_t{Unlit}](const ray_t& ray) {
        const auto local = [&](xyz_t v) {
            // The second coordinate runs to the left, hence the minus.
            return xyz_t{Dot(v, basis.forward), -Dot(v, basis.right), Dot(v, basis.up)};
        };
        // The ray is carried into the entity's own space instead of moving its brushes. Turning
        // keeps lengths, so the depth found there is also the depth in the world.
        const ray_t local_ray{local(ray.origin - origin), local(ray.direction)};
        return HitBrushes(level, level.entities.at(entity).brushes, local_ray, shader);
    };
}

int picture_t::Count(int colour) const
{
    return static_cast<int>(std::ranges::count(pixels, colour, &hit_t::colour));
}

picture_t Cast(const camera_t& camera, const std::vector<shape_t>& shapes, const picture_t& like)
{
    const basis_t basis = Basis(camera.angles);
    // The width of a pixel one unit ahead: for a fov of 90 and 400 pixels, 2 / 400 = 0.005.
    const double pixel_width = 2 * std::tan(Radians(camera.fov / 2)) / like.width;

    picture_t picture{like.width, like.height};
    for (int y = 0; y < like.height; y++) {
        for (int x = 0; x < like.width; x++) {
            const double across = (x + 0.5 - like.width / 2.0) * pixel_width;
            const double down = (y + 0.5 - like.height / 2.0) * pixel_width / PIXEL_ASPECT;
            const ray_t ray{camera.origin, basis.forward + basis.right * across - basis.up * down};

            // On equal depths the earlier shape in the list wins.
            hit_t nearest;
            for (const shape_t& shape : shapes)
                if (const auto hit = shape(ray); hit && hit->depth < nearest.depth)
                    nearest = *hit;
            picture.pixels.push_back(nearest);
        }
    }
    return picture;
}

difference_t Compare(const picture_t& drawn, const picture_t& expected, int radius)
{
    const double share = 1.0 / static_cast<double>(drawn.pixels.size());
    difference_t difference;
    for (int y = 0; y < drawn.height; y++) {
        for (int x = 0; x < drawn.width; x++) {
            const hit_t& pixel = drawn.At(x, y);
            neighbourhood_t near = Around(expected, x, y, 0, pixel);
            // The wider search runs only when the pixel's own place fails, and it includes that
            // place, so it can only excuse more.
            if (!near.colour || !near.HoldsDepth(pixel))
                near = Around(expected, x, y, radius, pixel);
            difference.materials += near.material ? 0 : share;
            difference.colours += near.colour ? 0 : share;
            difference.depths += near.HoldsDepth(pixel) ? 0 : share;
        }
    }
    return difference;
}

int EdgeTolerance(const picture_t& picture, const camera_t& camera)
{
    // The zoom is 1 from 60 degrees upward. At 400 pixels that gives 2, while a fov of 30 has a
    // zoom of about 2.15 and gives 5.
    const double zoom = std::max(std::tan(Radians(30)) / std::tan(Radians(camera.fov / 2)), 1.0);
    return static_cast<int>(std::ceil(picture.width / 200.0 * zoom));
}
