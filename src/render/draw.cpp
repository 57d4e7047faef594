// Flat drawing: everything here is a byte copy into the frame, cut to the frame's edges first.

#include "render/draw.h"

#include <algorithm>
#include <cstring>

#include "audio/sound.h"
#include "core/system.h"
#include "platform/video.h"
#include "render/font.h"
#include "render/vid.h"

namespace {

constexpr int DISC_SIZE = 24;

pic_t draw_backtile;

// The part of a rectangle that lies inside the frame. Right and bottom are one past the last pixel.
struct area_t {
    int left, top, right, bottom;

    bool Empty() const { return left >= right || top >= bottom; }
};

// The position is 64-bit so that adding the size cannot overflow an int. In a frame 400 wide, x
// 390 with width 24 gives 390 to 400, while x -50 with width 20 gives 0 to 0, which is empty.
area_t ClipToFrame(int64_t x, int64_t y, int width, int height)
{
    const auto within = [](int64_t value, int limit) { return static_cast<int>(std::clamp<int64_t>(value, 0, limit)); };
    return {within(x, vid.width), within(y, vid.height), within(x + width, vid.width), within(y + height, vid.height)};
}

uint8_t* FrameRow(int y)
{
    return vid.buffer + y * vid.row_bytes;
}

// Precondition: x and y are not negative. Columns are counted from x itself and not from the
// clipped left edge, so a negative x would write before the row. The callers reject such
// positions, and only the right and bottom edges are cut here.
template <typename Recolor>
void CopyOpaquePixels(int x, int y, const pic_t& pic, Recolor recolor)
{
    const area_t area = ClipToFrame(x, y, pic.width, pic.height);
    if (area.Empty())
        return;
    for (int row = area.top; row < area.bottom; row++) {
        const uint8_t* source = pic.data + (row - y) * pic.width;
        uint8_t* dest = FrameRow(row) + x;
        for (int column = 0; column < area.right - x; column++)
            if (source[column] != TRANSPARENT_COLOR)
                dest[column] = recolor(source[column]);
    }
}

// Files are loaded before there is a disc to show, too.
bool HaveDisc()
{
    // Draw_BeginDisc has 24 x 24 bytes read from the picture, so one with fewer than 576 pixels
    // must not pass.
    return draw_disc.width * draw_disc.height >= DISC_SIZE * DISC_SIZE;
}

} // namespace

void Draw_Init()
{
    const std::span<const uint8_t> font = W_GetLumpName("conchars");
    if (font.size() < FONT_SIZE * FONT_SIZE)
        Sys_Error("Draw_Init: conchars is smaller than %i x %i", FONT_SIZE, FONT_SIZE);
    // The glyphs are not copied: `draw_chars` points into the lump, which has to stay loaded.
    draw_chars = font.data();

    draw_disc = Draw_PicFromWad("disc");
    draw_backtile = Draw_PicFromWad("backtile");
    // Draw_TileClear divides by both sizes, so neither may be zero.
    if (draw_backtile.width < 1 || draw_backtile.height < 1)
        Sys_Error("Draw_Init: backtile is empty");
}

pic_t Draw_PicFromWad(const char* name)
{
    return W_GetPicture(name);
}

// Clips by itself, so a glyph may hang over any edge. At x = -3 columns 3 to 7 are drawn; at x =
// 396 on a console 400 wide, columns 0 to 3.
void Draw_Character(int x, int y, int num)
{
    if (x <= -GLYPH_SIZE || y <= -GLYPH_SIZE || x >= vid.con_width || y >= vid.con_height)
        return;

    const int first_column = std::max(-x, 0);
    const int columns = std::min(vid.con_width - x, GLYPH_SIZE);
    const int rows = std::min(vid.con_height - y, GLYPH_SIZE);
    for (int row = std::max(-y, 0); row < rows; row++) {
        const uint8_t* source = GlyphRow(num, row);
        uint8_t* dest = vid.con_buffer + (y + row) * vid.con_row_bytes;
        for (int column = first_column; column < columns; column++)
            if (source[column] != FONT_TRANSPARENT_COLOR)
                dest[x + column] = source[column];
    }
}

void Draw_String(int x, int y, std::string_view text)
{
    for (const char character : text) {
        Draw_Character(x, y, character);
        x += GLYPH_SIZE;
    }
}

void Draw_Pic(int x, int y, const pic_t& pic)
{
    Draw_TransPic(x, y, pic);
}

void Draw_TransPic(int x, int y, const pic_t& pic)
{
    if (x < 0 || y < 0)
        Sys_Error("Draw_TransPic: bad coordinates");
    CopyOpaquePixels(x, y, pic, [](uint8_t color) { return color; });
}

// Transparency is judged by the picture's own colour, before translation, so a colour that
// translates to 255 is still written.
void Draw_TransPicTranslate(int x, int y, const pic_t& pic, std::span<const uint8_t, 256> translation)
{
    if (x < 0 || y < 0)
        Sys_Error("Draw_TransPicTranslate: bad coordinates");
    CopyOpaquePixels(x, y, pic, [translation](uint8_t color) { return translation[color]; });
}

void Draw_Fill(int x, int y, int width, int height, int color)
{
    const area_t area = ClipToFrame(x, y, width, height);
    if (area.Empty())
        return;
    for (int row = area.top; row < area.bottom; row++)
        std::memset(FrameRow(row) + area.left, color, area.right - area.left);
}

// The tiles are laid from the frame's corner, so areas that are cleared at different times join up.
void Draw_TileClear(int x, int y, int width, int height)
{
    const area_t area = ClipToFrame(x, y, width, height);
    const pic_t& tile = draw_backtile;
    // An empty area needs no test here, since one of the two loops then has nothing to run over.
    for (int row = area.top; row < area.bottom; row++) {
        const uint8_t* source = tile.data + row % tile.height * tile.width;
        // Only the first copy in a row may begin inside a tile. With a tile 64 wide and a left
        // edge at 100, the offset is 36 and 28 bytes are copied; the loop then resets the offset
        // to 0 and continues with whole tiles, cutting the last at the right edge.
        int offset = area.left % tile.width;
        for (int column = area.left; column < area.right; offset = 0) {
            const int count = std::min(tile.width - offset, area.right - column);
            std::memcpy(FrameRow(row) + column, source + offset, count);
            column += count;
        }
    }
}

// One pixel in four is left, in a staggered pattern.
void Draw_FadeScreen()
{
    S_ExtraUpdate();
    for (int y = 0; y < vid.height; y++) {
        uint8_t* row = FrameRow(y);
        // Even rows keep columns 0, 4, 8 and so on; odd rows keep 2, 6, 10.
        const int kept = (y & 1) * 2;
        for (int x = 0; x < vid.width; x++)
            if ((x & 3) != kept)
                row[x] = 0;
    }
    S_ExtraUpdate();
}

void Draw_BeginDisc()
{
    // The disc sits in the top right corner. The smallest frame is 96 wide, so x cannot turn
    // negative and be counted from the right edge.
    if (HaveDisc())
        D_BeginDirectRect(vid.width - DISC_SIZE, 0, draw_disc.data, DISC_SIZE, DISC_SIZE);
}

void Draw_EndDisc()
{
    if (HaveDisc())
        D_EndDirectRect(vid.width - DISC_SIZE, 0, DISC_SIZE, DISC_SIZE);
}
