// The crosshair, in four styles.

#include <cstring>

#include "client/view_parts.h"
#include "core/command.h"
#include "core/console.h"
#include "core/fixed.h"
#include "render/draw.h"
#include "ui/screen.h"

namespace {

enum : int { STYLE_NONE, STYLE_CHARACTER, STYLE_CROSS, STYLE_DOT, STYLE_CORNER };

constexpr int CROSS_COLOR = 254;
constexpr int DOT_COLOR = 251;
constexpr int ARM_LENGTH = 3;
constexpr int ARM_GAP = 2; // from the cross's middle to the near end of each arm
constexpr int DROP = 4;    // rows below the view's middle

void DrawCross(int x, int y)
{
    for (const int offset : {1 - ARM_GAP - ARM_LENGTH, ARM_GAP}) {
        Draw_Fill(x + offset, y, ARM_LENGTH, 1, CROSS_COLOR);
        Draw_Fill(x, y + offset, 1, ARM_LENGTH, CROSS_COLOR);
    }
}

} // namespace

void V_Crosshair_f()
{
    const char* style = Cmd_Argc() > 1 ? Cmd_Argv(1) : "0";
    if (std::strlen(style) == 1 && style[0] >= '0' && style[0] <= '0' + STYLE_CORNER)
        crosshair.value = style[0] - '0';
    else
        Con_Printf("Unknown argument. Usage: crosshair [0-4]");
}

// Only the character follows the view's corner; the others are placed from the frame's.
void V_DrawCrosshair()
{
    const int x = scr_vrect.width / 2;
    const int y = scr_vrect.height / 2;
    switch (ToInt(crosshair.value)) {
    case STYLE_CHARACTER:
        return Draw_Character(scr_vrect.x + x - GLYPH_SIZE / 2, ToInt(scr_vrect.y + y + cl_crossy.value), '+');
    case STYLE_CROSS:
        return DrawCross(x, y + DROP);
    case STYLE_DOT:
        return Draw_Fill(x, y + DROP, 1, 1, DOT_COLOR);
    case STYLE_CORNER:
        Draw_Fill(x, y + DROP, 1 + ARM_LENGTH, 1, DOT_COLOR);
        return Draw_Fill(x, y + DROP, 1, 1 + ARM_LENGTH, DOT_COLOR);
    }
}
