// Reads the frame back: whether a picture or a text stands at a place.

#pragma once

#include <algorithm>
#include <string_view>

#include "core/wad.h"
#include "render/vid.h"

constexpr uint8_t BLANK_COLOR = TRANSPARENT_COLOR; // which no picture draws
constexpr int HIGHLIGHTED = 128;

inline void BlankFrame()
{
    std::fill_n(vid.buffer, vid.height * vid.row_bytes, BLANK_COLOR);
}

inline int FramePixel(int x, int y)
{
    return vid.buffer[y * vid.row_bytes + x];
}

// The picture's transparent pixels match anything, and what lies past the right or bottom edge is
// not compared. Neither x nor y may be negative.
inline bool ShowsPicture(int x, int y, const pic_t& picture)
{
    for (int row = 0; row < picture.height && y + row < vid.height; row++)
        for (int column = 0; column < picture.width && x + column < vid.width; column++)
            if (const int color = picture.data[row * picture.width + column];
                color != TRANSPARENT_COLOR && color != FramePixel(x + column, y + row))
                return false;
    return true;
}

inline bool ShowsLump(int x, int y, const char* name)
{
    return ShowsPicture(x, y, W_GetPicture(name));
}

// `set` is added to each character. Blanks match anything.
inline bool ShowsText(int x, int y, std::string_view text, int set = 0)
{
    const uint8_t* font = W_GetLumpName("conchars").data();
    for (const char character : text) {
        // The font is 128 pixels wide, with 16 glyphs of 8 by 8 in a row. 'A', 65, is in row 4 and
        // column 1, at 4 * 1024 + 8 = 4104; HIGHLIGHTED moves it eight rows down.
        const uint8_t* glyph = font + (character + set) / 16 * 8 * 128 + (character + set) % 16 * 8;
        // Here color 0 is the see-through one, unlike in pictures. Nothing is clipped, so the text
        // must lie inside the frame.
        for (int i = 0; i < 64 && character != ' '; i++)
            if (const int color = glyph[i / 8 * 128 + i % 8]; color != 0 && color != FramePixel(x + i % 8, y + i / 8))
                return false;
        x += 8;
    }
    return true;
}
