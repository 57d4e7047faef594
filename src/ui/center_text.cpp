// Centred text. Each line is centred by itself, and cut at 40 characters.

#include "ui/center_text.h"

#include <algorithm>
#include <string_view>

#include "client/state.h"
#include "core/fixed.h"
#include "core/host_state.h"
#include "core/text.h"
#include "render/draw.h"
#include "ui/key_codes.h"
#include "ui/layout.h"
#include "ui/screen.h"

namespace {

constexpr size_t MAX_LINE_LENGTH = 40;
constexpr size_t WHOLE_TEXT = std::string_view::npos;
constexpr int MAX_SHORT_TEXT_LINES = 4;
constexpr double SHORT_TEXT_TOP = 0.35; // of the frame's height
constexpr int LONG_TEXT_TOP = 48;

char scr_centerstring[1024];
float scr_centertime_start; // client time
int scr_center_lines;
int scr_erase_lines;  // the most lines drawn since the area was last clean
int scr_erase_center; // frames since any were drawn

int ShortTextTop()
{
    return static_cast<int>(vid.height * SHORT_TEXT_TOP);
}

int CenterPrintTop()
{
    return scr_center_lines > MAX_SHORT_TEXT_LINES ? LONG_TEXT_TOP : ShortTextTop();
}

// Draws the first `characters` of the text, each where it would stand in the whole. Line feeds are not counted.
void DrawCenteredLines(std::string_view text, int y, size_t characters)
{
    for (; !text.empty(); y += GLYPH_SIZE) {
        const size_t length = std::min(text.find('\n'), text.size());
        const size_t cells = std::min(length, MAX_LINE_LENGTH);
        const size_t shown = std::min(cells, characters);
        Draw_String(CenteredIn(vid.width, static_cast<int>(cells) * GLYPH_SIZE), y, text.substr(0, shown));
        characters -= shown;
        text.remove_prefix(std::min(length + 1, text.size()));
    }
}

// During an intermission the text is typed out. Its first character is there at once.
size_t CharactersTyped()
{
    const double age = cl.time - static_cast<double>(scr_centertime_start);
    const int after_first = ToInt(static_cast<double>(scr_printspeed.value) * age);
    return after_first < 0 ? 0 : static_cast<size_t>(after_first) + 1;
}

void SCR_DrawCenterText()
{
    scr_erase_center = 0;
    const size_t characters = cl.intermission == INTERMISSION_NONE ? WHOLE_TEXT : CharactersTyped();
    DrawCenteredLines(scr_centerstring, CenterPrintTop(), characters);
}

} // namespace

void SCR_CenterPrint(const char* text)
{
    CopyText(scr_centerstring, text);
    scr_centertime_off = scr_centertime.value;
    scr_centertime_start = static_cast<float>(cl.time);
    scr_center_lines = 1 + std::ranges::count(std::string_view(text), '\n');
}

void SCR_ClearCenterArea()
{
    if (scr_erase_center > vid.num_pages) {
        scr_erase_lines = 0;
        return;
    }
    scr_erase_center++;
    scr_copytop = true;
    Draw_TileClear(0, CenterPrintTop(), vid.width, scr_erase_lines * GLYPH_SIZE);
}

void SCR_UpdateCenterPrint()
{
    scr_copytop = true;
    scr_erase_lines = std::max(scr_erase_lines, scr_center_lines);
    scr_centertime_off -= static_cast<float>(host_frametime);

    if ((scr_centertime_off > 0 || cl.intermission != INTERMISSION_NONE) && key_dest == KEYDEST_GAME)
        SCR_DrawCenterText();
}

void SCR_DrawDialogText(const char* text)
{
    DrawCenteredLines(text, ShortTextTop(), WHOLE_TEXT);
}
