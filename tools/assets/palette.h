// The palette file, and the colour map that shades its colours.
//
// The engine shows every palette through a gamma of 0.5, so a stored value is in proportion to light and its square
// root is what the eye compares.

#pragma once

#include <array>

#include "assets/bytes.h"

namespace assets {

constexpr int PALETTE_COLOURS = 256;
constexpr int LIGHT_LEVELS = 64;

using rgb_t = std::array<uint8_t, 3>;
using palette_t = std::array<rgb_t, PALETTE_COLOURS>;

// "gfx/palette.lmp".
bytes_t Palette(const palette_t& palette);

// "gfx/colormap.lmp": row 0 leaves every colour as it is, and the light falls evenly to none in row 63. A colour is
// dimmed along its own ramp of `ramp_length` colours, so that shadows never stain, and at last to colour 0. The colours
// from `first_glowing` on are their own light, and stay in every row.
bytes_t Colormap(const palette_t& palette, int first_glowing = PALETTE_COLOURS, int ramp_length = PALETTE_COLOURS);

} // namespace assets
