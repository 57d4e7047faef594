// The console's font: one square picture that holds 256 glyphs, 16 to a row.

#pragma once

#include "render/draw.h"

constexpr int FONT_GLYPHS_ACROSS = 16;
constexpr int FONT_SIZE = FONT_GLYPHS_ACROSS * GLYPH_SIZE;
constexpr uint8_t FONT_TRANSPARENT_COLOR = 0;

inline const uint8_t* draw_chars;

// Only the low byte of `num` counts.
inline const uint8_t* GlyphRow(int num, int row)
{
    const int glyph = num & 255;
    const int top = glyph / FONT_GLYPHS_ACROSS * GLYPH_SIZE;
    const int left = glyph % FONT_GLYPHS_ACROSS * GLYPH_SIZE;
    return draw_chars + (top + row) * FONT_SIZE + left;
}
