/*
 * Turns pitch, yaw and roll into three perpendicular unit axes, and wraps a single angle into one
 * turn. The axes are built from one sine and cosine pair for each angle.
 */
#include "core/angles.h"

#include <numbers>

#include "core/fixed.h"

namespace {

struct sine_cosine_t {
    float sine, cosine;
};

// Each step is taken in double and rounded to a float, which every maths library does alike.
sine_cosine_t SineCosine(float degrees)
{
    constexpr double RADIANS_PER_DEGREE = std::numbers::pi * 2 / 360;
    const auto radians = static_cast<float>(static_cast<double>(degrees) * RADIANS_PER_DEGREE);
    return {static_cast<float>(std::sin(static_cast<double>(radians))),
            static_cast<float>(std::cos(static_cast<double>(radians)))};
}

} // namespace

axes_t AngleVectors(vec3_t angles)
{
    const auto [sp, cp] = SineCosine(angles[PITCH]);
    const auto [sy, cy] = SineCosine(angles[YAW]);
    const auto [sr, cr] = SineCosine(angles[ROLL]);
    // With all angles 0, forward is +x, right is -y and up is +z. A positive pitch looks down,
    // hence the minus before sp.
    return {
        .forward = {cp * cy, cp * sy, -sp},
        .right = {-sr * sp * cy + cr * sy, -sr * sp * sy - cr * cy, -sr * cp},
        .up = {cr * sp * cy + sr * sy, cr * sp * sy - sr * cy, cr * cp},
    };
}

float anglemod(float degrees)
{
    // The mask wraps negative angles too: -16384 steps, for -90 degrees, become 49152, which is
    // 270.
    const int steps = ToInt(static_cast<double>(degrees) * (65536 / 360.0)) & 65535;
    return static_cast<float>((360.0 / 65536) * steps);
}
