// Points, boxes and planes for meshes and levels, in double precision.

#pragma once

#include <algorithm>
#include <cmath>

namespace assets {

struct xyz_t {
    double x = 0;
    double y = 0;
    double z = 0;

    double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    bool operator==(const xyz_t&) const = default;

    friend xyz_t operator+(xyz_t a, xyz_t b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend xyz_t operator-(xyz_t a, xyz_t b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    // Subtracting from zero turns a zero component into +0, where a plain minus would give -0.
    friend xyz_t operator-(xyz_t a) { return xyz_t{} - a; }
    friend xyz_t operator*(xyz_t a, double k) { return {a.x * k, a.y * k, a.z * k}; }
    friend double Dot(xyz_t a, xyz_t b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    friend double Length(xyz_t a) { return std::sqrt(Dot(a, a)); }
    // The length must not be zero, since each component is divided by it.
    friend xyz_t Unit(xyz_t a) { return {a.x / Length(a), a.y / Length(a), a.z / Length(a)}; }
    friend xyz_t Cross(xyz_t a, xyz_t b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

// An axis-aligned box. It starts out holding nothing.
struct bounds_t {
    // The corners start inside out, so the first Add moves both of them to its point without a
    // special case.
    xyz_t mins{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    xyz_t maxs{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

    void Add(xyz_t point)
    {
        for (int axis = 0; axis < 3; axis++) {
            mins[axis] = std::min(mins[axis], point[axis]);
            maxs[axis] = std::max(maxs[axis], point[axis]);
        }
    }

    bounds_t Grown(double by) const { return {mins - xyz_t{by, by, by}, maxs + xyz_t{by, by, by}}; }

    // Boxes that merely share a face, an edge or a corner count as touching. An empty box touches
    // no finite one.
    bool Touches(const bounds_t& other) const
    {
        return mins.x <= other.maxs.x && mins.y <= other.maxs.y && mins.z <= other.maxs.z && maxs.x >= other.mins.x &&
               maxs.y >= other.mins.y && maxs.z >= other.mins.z;
    }
};

struct plane_t {
    xyz_t normal; // of length 1
    double dist = 0;

    // With normal {0, 0, 1} and dist 16, a point at z 20 gives 4 and one at z 10 gives -6.
    double Distance(xyz_t point) const { return Dot(normal, point) - dist; } // positive in front
    // The same plane seen from behind: both parts change sign, and so does Distance.
    plane_t operator-() const { return {-normal, 0 - dist}; }
};

} // namespace assets
