// Builtins that compute with numbers, vectors and angles.

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "core/angles.h"
#include "vm/builtins/arguments.h"
#include "vm/builtins/operations.h"

namespace {

// In whole degrees, from 0 to 359.
float Heading(float y, float x)
{
    // The fraction is dropped before the wrap: -90 becomes 270, but -0.5 becomes 0 rather than
    // 359.
    const int degrees = ToInt(std::atan2(static_cast<double>(y), static_cast<double>(x)) * 180 / std::numbers::pi);
    return static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
}

// The zero vector counts as vertical too. PF_vectoryaw then gives 0, and PF_vectorangles a pitch
// of 270, as for a vector pointing down.
bool IsVertical(vec3_t v)
{
    return v.x == 0 && v.y == 0;
}

} // namespace

// The results go to three globals rather than the return value, so the next call replaces them.
void PF_anglevectors()
{
    const axes_t axes = AngleVectors(VectorArg(0));
    pr_global_struct->vec_forward = axes.forward;
    pr_global_struct->vec_right = axes.right;
    pr_global_struct->vec_up = axes.up;
}

void PF_normalize()
{
    const vec3_t v = VectorArg(0);
    const float length = Length(v);
    // A zero vector comes back as zero, which avoids dividing by its length.
    ReturnVector(length == 0 ? vec3_origin : v * (1 / length));
}

void PF_vectorlength()
{
    ReturnFloat(Length(VectorArg(0)));
}

void PF_vectoryaw()
{
    const vec3_t v = VectorArg(0);
    ReturnFloat(IsVertical(v) ? 0 : Heading(v.y, v.x));
}

// The pitch is a model's, which is positive upward.
void PF_vectorangles()
{
    const vec3_t v = VectorArg(0);
    if (IsVertical(v))
        ReturnVector({v.z > 0 ? 90.0f : 270.0f, 0, 0});
    else
        ReturnVector({Heading(v.z, std::sqrt(v.x * v.x + v.y * v.y)), Heading(v.y, v.x), 0});
}

// From 0 to 1, both included.
void PF_random()
{
    constexpr int LARGEST = 0x7fff;
    ReturnFloat(static_cast<float>(std::rand() & LARGEST) * (1.0f / LARGEST));
}

// Halves go away from zero.
void PF_roundnearest()
{
    const auto x = static_cast<double>(FloatArg(0));
    // ToInt drops the fraction, so the half is added on the side of the sign: 2.5 becomes 3, and
    // -2.5 becomes -3.
    ReturnFloat(static_cast<float>(ToInt(x > 0 ? x + 0.5 : x - 0.5)));
}

void PF_floor()
{
    ReturnFloat(std::floor(FloatArg(0)));
}

void PF_ceil()
{
    ReturnFloat(std::ceil(FloatArg(0)));
}

void PF_fabs()
{
    ReturnFloat(std::fabs(FloatArg(0)));
}

void PF_returnarg()
{
    // The word is copied without conversion, so an entity or string reference survives intact.
    ReturnWord(WordArg(0));
}
