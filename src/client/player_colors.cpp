// Puts a player's two colours in place of the ramps that stand for them.

#include "client/player_colors.h"

#include <algorithm>

namespace {

constexpr int SHIRT_RAMP = 1;
constexpr int PANTS_RAMP = 6;
constexpr int FIRST_REVERSED_RAMP = 8; // from here on, the shades run the other way

void CopyRamp(std::span<const uint8_t> from, int ramp, uint8_t* to)
{
    const auto shades = from.subspan(ramp * RAMP_SHADES, RAMP_SHADES);
    if (ramp < FIRST_REVERSED_RAMP)
        std::ranges::copy(shades, to);
    else
        std::ranges::reverse_copy(shades, to);
}

} // namespace

void CL_DressColors(std::span<uint8_t, 256> dressed, std::span<const uint8_t, 256> plain, int shirt, int pants)
{
    std::ranges::copy(plain, dressed.begin());
    CopyRamp(plain, shirt, &dressed[SHIRT_RAMP * RAMP_SHADES]);
    CopyRamp(plain, pants, &dressed[PANTS_RAMP * RAMP_SHADES]);
}
