// Conversions from floating point that are defined for every input, and alike on every machine.

#pragma once

#include <concepts>
#include <cstdint>

// Truncates toward zero. What does not fit saturates by its sign, and not-a-number gives 0.
template <std::floating_point F>
constexpr int32_t ToInt(F value)
{
    constexpr F LIMIT = 2147483648.0;
    if (value > -LIMIT && value < LIMIT)
        return static_cast<int32_t>(value);
    return value > 0 ? INT32_MAX : value < 0 ? INT32_MIN : 0;
}

// To fixed point with BITS fraction bits. Scaling by a power of two is exact, so a float need not be widened first.
template <int BITS, std::floating_point F>
constexpr int32_t ToFixed(F value)
{
    return ToInt(value * static_cast<F>(int64_t{1} << BITS));
}
