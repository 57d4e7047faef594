// Draws the console's ring of lines and the line being typed, and moves the keys between them and the game.

#include "ui/console_view.h"

#include <algorithm>
#include <string_view>

#include "client/state.h"
#include "core/command.h"
#include "core/console.h"
#include "core/fixed.h"
#include "core/host_state.h"
#include "render/draw.h"
#include "ui/key_codes.h"
#include "ui/line_editors.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

constexpr int MARGIN = GLYPH_SIZE;
constexpr int INPUT_LINE_RISE = 16; // rows from the top of the input line to the console's lower edge
constexpr int CHAT_TEXT_X = 40;
constexpr int CURSOR_GLYPH = 10;      // it blinks by changing places with the next
constexpr double con_cursor_rate = 4; // changes in a second

void DrawLine(int y, int line)
{
    const auto text = Con_Line(line);
    Draw_String(MARGIN, y, {text.data(), text.size()});
}

void DrawWithCursor(int x, int y, std::string_view text)
{
    Draw_String(x, y, text);
    const int phase = ToInt(realtime * con_cursor_rate) & 1;
    Draw_Character(x + static_cast<int>(text.size()) * GLYPH_SIZE, y, CURSOR_GLYPH + phase);
}

// A long line scrolls, so that its cursor stays in the last column.
void Con_DrawInputLine(int y)
{
    if (key_dest != KEYDEST_CONSOLE && !con_forcedup)
        return;
    const std::string_view line = Key_ConsoleLine();
    const int hidden = std::max(static_cast<int>(line.size()) + 1 - con_linewidth, 0);
    DrawWithCursor(MARGIN, y, line.substr(hidden));
}

bool IsRecent(int line)
{
    const float began = con_times[line % CON_NOTIFY_LINES];
    return began != 0 && static_cast<float>(realtime - static_cast<double>(began)) <= con_notifytime.value;
}

void Con_MessageMode_f()
{
    key_dest = KEYDEST_CHAT;
    team_message = false;
}

void Con_MessageMode2_f()
{
    key_dest = KEYDEST_CHAT;
    team_message = true;
}

} // namespace

void Con_AddCommands()
{
    Cmd_AddCommands({
        {"toggleconsole", Con_ToggleConsole_f},
        {"messagemode", Con_MessageMode_f},
        {"messagemode2", Con_MessageMode2_f},
        {"clear", Con_Clear_f},
    });
}

void Con_ToggleConsole_f()
{
    if (key_dest != KEYDEST_CONSOLE) {
        key_dest = KEYDEST_CONSOLE;
    } else if (cls.state == CONN_CONNECTED) {
        key_dest = KEYDEST_GAME;
        Key_ClearConsoleLine();
    } else {
        M_Menu_Main_f();
    }
    SCR_EndLoadingPlaque();
}

void Con_DrawConsole(int height, bool draw_input)
{
    if (height <= 0)
        return;
    Draw_ConsoleBackground(height);

    // Upward from the input line, for as far as whole lines fit and the ring remembers.
    const int input_y = height - INPUT_LINE_RISE;
    int age = con_backscroll;
    for (int y = input_y - GLYPH_SIZE; y >= 0 && age < con_totallines; y -= GLYPH_SIZE, age++)
        DrawLine(y, std::max(con_current - age, 0));

    if (draw_input)
        Con_DrawInputLine(input_y);
}

void Con_DrawNotify()
{
    int y = 0;
    for (int line = std::max(con_current - CON_NOTIFY_LINES + 1, 0); line <= con_current; line++) {
        if (IsRecent(line)) {
            DrawLine(y, line);
            y += GLYPH_SIZE;
        }
    }

    if (key_dest == KEYDEST_CHAT) {
        Draw_String(MARGIN, y, "say:");
        DrawWithCursor(CHAT_TEXT_X, y, Key_ChatLine());
        y += GLYPH_SIZE;
    }

    if (y > 0) {
        clearnotify = 0;
        scr_copytop = true;
    }
    con_notifylines = std::max(con_notifylines, y);
}
