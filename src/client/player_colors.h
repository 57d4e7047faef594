// A player's colours. The palette is 16 ramps of 16 shades; a player's skin is painted in two of them, which stand for
// the ramps that the player has chosen for the shirt and the pants.

#pragma once

#include <cstdint>
#include <span>

constexpr int RAMP_SHADES = 16;

// Both tables give a colour for each of the palette's. `dressed` becomes `plain` with those two ramps replaced.
void CL_DressColors(std::span<uint8_t, 256> dressed, std::span<const uint8_t, 256> plain, int shirt, int pants);
