// What the bar and the scoreboards are drawn with. Bar coordinates have x from the bar's left edge, and y from the top
// of its main row, so the inventory lies at negative y.

#pragma once

#include "core/wad.h"
#include "render/draw.h"
#include "ui/status_bar.h"

struct scoreboard_t;

constexpr int BAR_GLYPH_INDENT = 4; // characters stand this far right of their bar x

// Bar coordinates, as the frame's.
int Sbar_FrameX(int x);
int Sbar_FrameY(int y);

// In bar coordinates.
void Sbar_DrawPic(int x, int y, const pic_t& picture);
void Sbar_DrawString(int x, int y, const char* text);

// The rest is in the frame's coordinates.

// Big digits, right-aligned in `digits` cells. A longer number loses its front.
void Sbar_DrawBigNumber(int x, int y, int number, int digits, bool warning = false);

// A number in three of the font's cells: in its plain digits, or in its small set.
enum class digit_set_t { PLAIN, SMALL };
void Sbar_DrawCount(int x, int y, int number, digit_set_t set = digit_set_t::PLAIN, int advance = GLYPH_SIZE);

// A player's shirt colour above that of the pants.
void Sbar_DrawColors(int x, int y, int width, int shirt_height, int pants_height, const scoreboard_t& player);
