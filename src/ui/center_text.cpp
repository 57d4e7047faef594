// Centred text. Each line is centred by itself, and cut at 40 characters.

#include "ui/center_text.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "client/state.h"
#include "core/fixed.h"
#include "core/host_state.h"
#include "core/text.h"
#include "render/draw.h"
#include "ui/key_codes.h"
#include "ui/screen.h"

namespace {

constexpr size_t MAX_LINE_LENGTH = 40;
constexpr int MAX_SHORT_TEXT_LINES = 4;
constexpr int LONG_TEXT_TOP = 48;

char scr_centerstring[1024];
float scr_centertime_start; // client time
int scr_center_lines;
int scr_erase_lines;  // the most lines drawn since the area was last clean
int scr_erase_center; // frames since any were drawn

int ShortTextTop()
{
    return static_cast<int>(vid.height * 0.35);
}

int CenterPrintTop()
{
    return scr_center_lines > MAX_SHORT_TEXT_LINES ? LONG_TEXT_TOP : ShortTextTop();
}

// Stops after the character with the index `last`; line feeds are not counted.
void DrawCenteredLines(std::string_view text, int y, int last)
{
    for (int index = 0; !text.empty(); y += GLYPH_SIZE) {
        const size_t length = std::min(text.find('\n'), text.size());
        const std::string_view shown = text.substr(0, std::min(length, MAX_LINE_LENGTH));
        int x = std::max((vid.width - static_cast<int>(shown.size()) * GLYPH_SIZE) / 2, 0);
        for (const char character : shown) {
            if (index++ > last)
                return;
            Draw_Character(x, y, character);
            x += GLYPH_SIZE;
        }
        text.remove_prefix(std::min(length + 1, text.size()));
    }
}

void SCR_DrawCenterText()
{
    int last = INT_MAX;
    if (cl.intermission != INTERMISSION_NONE) {
        const double age = cl.time - static_cast<double>(scr_centertime_start);
        last = ToInt(static_cast<double>(scr_printspeed.value) * age);
    }
    scr_erase_center = 0;
    DrawCenteredLines(scr_centerstring, CenterPrintTop(), last);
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
    DrawCenteredLines(text, ShortTextTop(), INT_MAX);
}
