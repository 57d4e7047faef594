// Three floats: a position, a direction or a velocity (z is up), or angles in degrees (pitch, yaw, roll).

#pragma once

#include <cmath>

constexpr int PITCH = 0; // positive looks down
constexpr int YAW = 1;
constexpr int ROLL = 2;

struct vec3_t {
    float x, y, z;

    constexpr float& operator[](int axis) { return this->*AXES[axis]; }
    constexpr float operator[](int axis) const { return this->*AXES[axis]; }
    constexpr bool operator==(const vec3_t&) const = default;

private:
    static constexpr float vec3_t::*AXES[] = {&vec3_t::x, &vec3_t::y, &vec3_t::z};
};

constexpr vec3_t vec3_origin{};

constexpr vec3_t VectorScale(vec3_t v, float scale)
{
    return {v.x * scale, v.y * scale, v.z * scale};
}

constexpr vec3_t VectorInverse(vec3_t v)
{
    return {-v.x, -v.y, -v.z};
}

// clang-format off
constexpr vec3_t operator+(vec3_t a, vec3_t b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr vec3_t operator-(vec3_t a, vec3_t b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr vec3_t operator-(vec3_t v) { return VectorInverse(v); }
constexpr vec3_t operator*(vec3_t v, float scale) { return VectorScale(v, scale); }
constexpr vec3_t operator*(float scale, vec3_t v) { return VectorScale(v, scale); }
constexpr vec3_t& operator+=(vec3_t& a, vec3_t b) { return a = a + b; }
constexpr vec3_t& operator-=(vec3_t& a, vec3_t b) { return a = a - b; }
constexpr vec3_t& operator*=(vec3_t& v, float scale) { return v = v * scale; }
// clang-format on

constexpr vec3_t VectorMA(vec3_t a, float scale, vec3_t b)
{
    return a + scale * b;
}

constexpr float Dot(vec3_t a, vec3_t b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr vec3_t CrossProduct(vec3_t a, vec3_t b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A float's square root is the same whether it is taken in float, or in double and then rounded.
inline float Length(vec3_t v)
{
    return std::sqrt(Dot(v, v));
}

// Scales `v` to length 1 and returns the length it had. The zero vector stays as it is.
inline float VectorNormalize(vec3_t& v)
{
    const float length = std::sqrt((v.y * v.y + v.z * v.z) + v.x * v.x);
    if (length != 0)
        v *= 1 / length;
    return length;
}
