// What the pages are made of: pictures, text, boxes, sliders and cursors.

#include "ui/menu/widgets.h"

#include <algorithm>
#include <cstdint>

#include "audio/sound.h"
#include "core/fixed.h"
#include "core/host_state.h"
#include "render/draw.h"
#include "ui/key_codes.h"
#include "ui/layout.h"

namespace {

// M_DrawPic and M_DrawCharacter add LayoutLeft() to x, and the other widgets draw through these
// two, so the offset is added exactly once. Text, boxes and sliders are rows of pieces spaced by
// GLYPH_SIZE. The cursor helpers change an index that the page owns and tell by their result
// whether the key was used, so a page can try them first and handle the key itself on false.
constexpr int TITLE_Y = 4;
constexpr int BLINKS_PER_SECOND = 4;
constexpr int SLIDER_CELLS = 10;

enum : int {
    GLYPH_TEXT_CURSOR = 10, // each cursor is followed by its other phase
    GLYPH_ROW_CURSOR = 12,
    GLYPH_SLIDER_LEFT = 128,
    GLYPH_SLIDER_TRACK,
    GLYPH_SLIDER_RIGHT,
    GLYPH_SLIDER_THUMB,
    HIGHLIGHTED_GLYPHS = 128, // added to a character
};

// The pictures of one column of a border box, from top to bottom.
struct box_column_t {
    const char* top;
    const char* first_line;
    const char* further_lines;
    const char* bottom;
};

constexpr box_column_t BOX_LEFT = {"gfx/box_tl.lmp", "gfx/box_ml.lmp", "gfx/box_ml.lmp", "gfx/box_bl.lmp"};
constexpr box_column_t BOX_MIDDLE = {"gfx/box_tm.lmp", "gfx/box_mm.lmp", "gfx/box_mm2.lmp", "gfx/box_bm.lmp"};
constexpr box_column_t BOX_RIGHT = {"gfx/box_tr.lmp", "gfx/box_mr.lmp", "gfx/box_mr.lmp", "gfx/box_br.lmp"};
constexpr int BOX_MIDDLE_CHARACTERS = 2; // the width of a middle column

void DrawText(int x, int y, std::string_view text, int glyph_offset)
{
    for (const char character : text) {
        // The cast comes before the addition because char may be signed: byte 0xC1 would otherwise
        // count as -63 instead of 193.
        M_DrawCharacter(x, y, static_cast<uint8_t>(character) + glyph_offset);
        x += GLYPH_SIZE;
    }
}

void DrawBoxColumn(int x, int y, int lines, const box_column_t& column)
{
    M_DrawPic(x, y, column.top);
    // The top piece is row 0, the lines are rows 1 to `lines`, and the bottom piece is the row
    // after them.
    for (int line = 1; line <= lines; line++)
        M_DrawPic(x, y + line * GLYPH_SIZE, line == 1 ? column.first_line : column.further_lines);
    M_DrawPic(x, y + (lines + 1) * GLYPH_SIZE, column.bottom);
}

int BlinkPhase()
{
    // The phase flips four times a second, so a full blink lasts half a second. All cursors share
    // the clock and blink in step.
    return ToInt(realtime * BLINKS_PER_SECOND) & 1;
}

} // namespace

void M_DrawPic(int x, int y, const char* path)
{
    Draw_TransPic(LayoutLeft() + x, y, Draw_CachePic(path));
}

void M_DrawTitle(const char* path)
{
    // The title is centred in the layout's width, not the frame's, because M_DrawPic adds the
    // layout's left edge afterwards.
    M_DrawPic(CenteredIn(min_vid_width, Draw_CachePic(path).width), TITLE_Y, path);
}

void M_DrawPlaque(int x)
{
    M_DrawPic(x, TITLE_Y, "gfx/kplaque.lmp");
}

void M_DrawCharacter(int x, int y, int glyph)
{
    Draw_Character(LayoutLeft() + x, y, glyph);
}

void M_DrawPlainText(int x, int y, std::string_view text)
{
    DrawText(x, y, text, 0);
}

void M_DrawHighlightText(int x, int y, std::string_view text)
{
    DrawText(x, y, text, HIGHLIGHTED_GLYPHS);
}

void M_DrawOnOff(int x, int y, bool on)
{
    M_DrawHighlightText(x, y, on ? "on" : "off");
}

void M_DrawRowCursor(int x, int y)
{
    M_DrawCharacter(x, y, GLYPH_ROW_CURSOR + BlinkPhase());
}

void M_DrawTextCursor(int x, int y)
{
    M_DrawCharacter(x, y, GLYPH_TEXT_CURSOR + BlinkPhase());
}

void M_DrawBorderBox(int x, int y, int width, int lines)
{
    DrawBoxColumn(x, y, lines, BOX_LEFT);
    x += GLYPH_SIZE;
    // An odd width is rounded up: 15 draws eight middle columns, 16 characters wide. A width of 0
    // draws only the two sides.
    for (; width > 0; width -= BOX_MIDDLE_CHARACTERS) {
        DrawBoxColumn(x, y, lines, BOX_MIDDLE);
        x += BOX_MIDDLE_CHARACTERS * GLYPH_SIZE;
    }
    DrawBoxColumn(x, y, lines, BOX_RIGHT);
}

void M_DrawSliderBar(int x, int y, float value)
{
    M_DrawCharacter(x - GLYPH_SIZE, y, GLYPH_SLIDER_LEFT);
    for (int cell = 0; cell < SLIDER_CELLS; cell++)
        M_DrawCharacter(x + cell * GLYPH_SIZE, y, GLYPH_SLIDER_TRACK);
    M_DrawCharacter(x + SLIDER_CELLS * GLYPH_SIZE, y, GLYPH_SLIDER_RIGHT);

    constexpr int TRAVEL = (SLIDER_CELLS - 1) * GLYPH_SIZE;
    // The thumb fills a cell itself, so it travels nine cells, not ten: 0.5 puts it 4.5 cells
    // along. The clamp keeps it on the track when the value lies outside 0 to 1.
    M_DrawCharacter(x + std::clamp(ToInt(TRAVEL * value), 0, TRAVEL), y, GLYPH_SLIDER_THUMB);
}

bool M_IsChooseKey(int key)
{
    return key == K_ENTER || key == K_MOUSE1;
}

int M_Wrap(int index, int step, int count)
{
    // Adding `count` keeps the sum from going negative, since % keeps the sign of its left side.
    // This needs an index already in range, a step no lower than -`count`, and a `count` above 0.
    return (index + step + count) % count;
}

bool M_MoveCursor(int key, int& cursor, int rows)
{
    if (key != K_UPARROW && key != K_DOWNARROW)
        return false;
    S_LocalSound(MENU_MOVE_SOUND);
    cursor = M_Wrap(cursor, key == K_UPARROW ? -1 : 1, rows);
    return true;
}

bool M_MoveCursorByAnyArrow(int key, int& cursor, int rows)
{
    if (key == K_LEFTARROW)
        key = K_UPARROW;
    else if (key == K_RIGHTARROW)
        key = K_DOWNARROW;
    return M_MoveCursor(key, cursor, rows);
}
