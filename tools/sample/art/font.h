// The console font: 8 x 8 cells, in white and, from code 128 on, in brass.

#pragma once

#include <string_view>

#include "sample/art/canvas.h"

namespace sample {

constexpr int GLYPH_SIZE = 8;

// All 256 glyphs in 16 rows of 16, with colour 0 transparent.
image_t Font();

// Prints one line with the font's shapes, in any ramp.
void Print(image_t& image, int x, int y, std::string_view text, ramp_t ramp);

} // namespace sample
