// What the bar and the scoreboards are drawn with.

#include "ui/hud/drawing.h"

#include <algorithm>
#include <span>

#include "client/player_colors.h"
#include "client/state.h"
#include "core/text.h"
#include "render/draw.h"
#include "ui/hud/pictures.h"
#include "ui/layout.h"

namespace {

constexpr int BIG_DIGIT_WIDTH = 24;
constexpr int COUNT_CELLS = 3;
constexpr int GLYPH_SMALL_ZERO = 18;
constexpr int NUMBER_BYTES = 12; // hold any int, with its sign and a terminator

int Sbar_IntToText(int number, std::span<char> text)
{
    FormatText(text, "%i", number);
    return K_strlen(text.data());
}

// The middle shade of one of the palette's ramps.
int PlayerColor(int ramp)
{
    return (ramp & 15) * RAMP_SHADES + RAMP_SHADES / 2;
}

} // namespace

// In a deathmatch the bar stays at the left, which leaves room for the list of frags.
int Sbar_FrameX(int x)
{
    return cl.game_type == GAMETYPE_DEATHMATCH ? x : x + LayoutLeft();
}

int Sbar_FrameY(int y)
{
    return vid.height - BAR_HEIGHT + y;
}

void Sbar_DrawPic(int x, int y, const pic_t& picture)
{
    Draw_TransPic(Sbar_FrameX(x), Sbar_FrameY(y), picture);
}

void Sbar_DrawString(int x, int y, const char* text)
{
    Draw_String(Sbar_FrameX(x), Sbar_FrameY(y), text);
}

void Sbar_DrawBigNumber(int x, int y, int number, int digits, bool warning)
{
    char text[NUMBER_BYTES];
    const int length = Sbar_IntToText(number, text);
    for (int i = std::max(length - digits, 0); i < length; i++) {
        const int cell = digits - length + i;
        Draw_TransPic(x + cell * BIG_DIGIT_WIDTH, y, sb_nums[warning][text[i] == '-' ? MINUS_FRAME : text[i] - '0']);
    }
}

void Sbar_DrawCount(int x, int y, int number, digit_set_t set, int advance)
{
    char text[COUNT_CELLS + 1];
    FormatText(text, "%3i", number);
    for (int i = 0; i < COUNT_CELLS; i++) {
        const bool small = set == digit_set_t::SMALL && text[i] != '-'; // that set has no sign
        if (text[i] != ' ')
            Draw_Character(x + i * advance, y, small ? text[i] - '0' + GLYPH_SMALL_ZERO : text[i]);
    }
}

void Sbar_DrawColors(int x, int y, int width, int shirt_height, int pants_height, const scoreboard_t& player)
{
    Draw_Fill(x, y, width, shirt_height, PlayerColor(player.colors >> 4));
    Draw_Fill(x, y + shirt_height, width, pants_height, PlayerColor(player.colors));
}
