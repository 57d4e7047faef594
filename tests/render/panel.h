// What the tests of meshes, sprites and particles share: a room to stand in, and a flat picture for the ray caster.

#pragma once

#include "render/view.h"
#include "scene.h"
#include "wild_numbers.h"

// A rectangle of one unit to a texel, seen from the side on which `right` runs to the right. Colour 255 is a hole.
inline shape_t Panel(const assets::image_t& image, xyz_t centre, xyz_t right, xyz_t up, double nearest_depth = 0)
{
    return [=, normal = Cross(right, up)](const ray_t& ray) -> std::optional<hit_t> {
        const double approach = Dot(ray.direction, normal);
        const double depth = Dot(centre - ray.origin, normal) / approach;
        if (approach >= 0 || depth <= nearest_depth)
            return std::nullopt;
        const double s = image.width / 2.0 + Dot(ray.At(depth) - centre, right);
        const double t = image.height / 2.0 - Dot(ray.At(depth) - centre, up);
        if (s < 0 || s >= image.width || t < 0 || t >= image.height)
            return std::nullopt;
        const int colour = image.At(static_cast<int>(s), static_cast<int>(t));
        return colour != 255 ? std::optional{hit_t{depth, colour}} : std::nullopt;
    };
}

// The origin lies in the middle of the room. A pillar stands from x = 100 to 116, to the right of y = -150.
inline assets::level_t Stage()
{
    assets::level_t level{.brushes = assets::Room({-400, -400, -200}, {400, 400, 200}, {"wall"})};
    level.brushes.push_back(assets::Box({100, -400, -200}, {116, -150, 200}, {"pillar"}));
    level.textures = {{"wall", Squares(1)}, {"pillar", Squares(2)}};
    return level;
}

// Has `draw` paint on an empty frame, in the last view, and returns how many pixels took each colour. Whatever was
// written outside the view, to a pixel or to its depth, counts as colour -1.
inline std::map<int, int> Painted(const std::function<void()>& draw)
{
    std::fill_n(vid.buffer, vid.row_bytes * vid.height, 0);
    std::fill_n(d_pzbuffer, vid.width * vid.height, INT16_MIN);
    draw();

    std::map<int, int> counts;
    const vrect_t& view = r_refdef.vrect;
    for (int y = 0; y < vid.height; y++) {
        for (int x = 0; x < vid.width; x++) {
            const int colour = vid.buffer[y * vid.row_bytes + x];
            const bool inside = x >= view.x && x < view.x + view.width && y >= view.y && y < view.y + view.height;
            if (colour != 0 || d_pzbuffer[y * vid.width + x] != INT16_MIN)
                counts[inside ? colour : -1]++;
        }
    }
    return counts;
}
