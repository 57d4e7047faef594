// What a view should look like, by the plainest method: one ray for each pixel, in double precision. It shares no code
// with the renderer.

#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "assets/level.h"

using assets::xyz_t;

// An object's or an eye's own axes, from pitch (positive looks down), yaw and roll in degrees.
struct basis_t {
    xyz_t forward, right, up;
};
basis_t Basis(xyz_t angles);

// The direction is one unit long along the view's axis, so a hit's parameter is its depth.
struct ray_t {
    xyz_t origin, direction;

    xyz_t At(double depth) const { return origin + direction * depth; }
};

struct camera_t {
    xyz_t origin;
    xyz_t angles;
    double fov = 90;

    friend std::ostream& operator<<(std::ostream& out, const camera_t& camera);
};

struct hit_t {
    double depth = HUGE_VAL;
    int colour = -1;
};

// Anything that a ray can hit.
using shape_t = std::function<std::optional<hit_t>(const ray_t&)>;

// The colour of a brush's side at the texture coordinates s and t, where the ray meets it at `depth`.
struct side_hit_t {
    const assets::image_t& texture;
    double s, t;
    const ray_t& ray;
    double depth;
    xyz_t normal;
};
using shader_t = std::function<int(const side_hit_t&)>;

// The texel as it is in the texture.
int Unlit(const side_hit_t& hit);

// The level's own brushes, and those of one of its entities in another place. The level must outlive the shape.
shape_t World(const assets::level_t& level, shader_t shader = Unlit);
shape_t Placed(const assets::level_t& level, int entity, xyz_t origin, xyz_t angles);

struct picture_t {
    int width = 0, height = 0;
    std::vector<hit_t> pixels;

    const hit_t& At(int x, int y) const { return pixels.at(y * width + x); }
    int Count(int colour) const;
};

// A picture of the same size as `like`. A pixel that meets nothing has the colour -1.
picture_t Cast(const camera_t& camera, const std::vector<shape_t>& shapes, const picture_t& like);

// The shares of a picture's pixels, from 0 to 1, that nothing within `radius` pixels of the expected one explains.
struct difference_t {
    double materials = 0; // colours that are not even in the right group of 16
    double colours = 0;
    double depths = 0; // off by more than 1%, and by more than one step of the z-buffer
};
difference_t Compare(const picture_t& drawn, const picture_t& expected, int radius);

// How far an edge may be from its true place: 1/200 of the width, and more in a view that magnifies the rounding.
int EdgeTolerance(const picture_t& picture, const camera_t& camera);
