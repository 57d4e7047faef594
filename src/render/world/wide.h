// Fixed point for the few values that can outgrow 32 bits: in a large level, a large frame or a narrow view.

#pragma once

#include <cstdint>

// As ToFixed, but saturating at 2^LIMIT_BITS.
template <int BITS, int LIMIT_BITS = 62>
constexpr int64_t ToWideFixed(float value)
{
    constexpr int64_t LIMIT = int64_t{1} << LIMIT_BITS;
    const float scaled = value * static_cast<float>(int64_t{1} << BITS);
    if (scaled > -static_cast<float>(LIMIT) && scaled < static_cast<float>(LIMIT))
        return static_cast<int64_t>(scaled);
    return scaled > 0 ? LIMIT : scaled < 0 ? -LIMIT : 0;
}

// The target divides 64-bit numbers slowly, so a dividend that fits the divisor's type is divided as that.
template <typename Narrow>
constexpr int64_t Quotient(int64_t dividend, Narrow divisor)
{
    const auto narrow = static_cast<Narrow>(dividend);
    if (narrow == dividend) [[likely]]
        return narrow / divisor;
    return dividend / divisor;
}
