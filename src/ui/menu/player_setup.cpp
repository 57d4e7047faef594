// The player setup page. It edits copies of the host's name and the player's name and colours, which take effect only
// when the last row accepts them.

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <span>

#include "audio/sound.h"
#include "client/player_colors.h"
#include "core/command_buffer.h"
#include "core/cvar.h"
#include "core/fixed.h"
#include "core/text.h"
#include "render/draw.h"
#include "ui/key_codes.h"
#include "ui/layout.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"

namespace {

// Opening the page fills the setup_ copies from the console variables, keys edit them, and drawing
// reads them, so the player picture shows a colour before it is accepted. Accepting passes on only
// the values that differ, then returns to the multiplayer page. Escape returns without passing
// anything on, and the next opening overwrites what was typed. ROW_Y must keep the order of these
// rows.
enum : int { ROW_HOSTNAME, ROW_NAME, ROW_SHIRT, ROW_PANTS, ROW_ACCEPT, ROW_COUNT };

constexpr int ROW_Y[ROW_COUNT] = {40, 56, 80, 104, 140};
constexpr int CURSOR_X = 56;
constexpr int LABEL_X = 64;
constexpr int FIELD_X = 168;
constexpr int NAME_BYTES = 16;

constexpr int PLAYER_COLORS = 14; // the palette's ramps that may be chosen

using color_table_t = std::array<uint8_t, 256>;

// Opening the page does not reset this, so the cursor comes back to the row where it was left.
int setup_cursor = ROW_ACCEPT;
char setup_hostname[NAME_BYTES];
char setup_myname[NAME_BYTES];
int setup_top;
int setup_bottom;
int setup_oldtop;
int setup_oldbottom;

color_table_t M_BuildPlayerColorTable(int shirt, int pants)
{
    color_table_t identityTable, translationTable;
    // Entry i holds i, up to 255, so the dressing starts from colours that map to themselves.
    std::iota(identityTable.begin(), identityTable.end(), 0);
    CL_DressColors(translationTable, identityTable, shirt, pants);
    return translationTable;
}

void DrawNameField(int row, const char* label, const char* text)
{
    const int y = ROW_Y[row];
    M_DrawHighlightText(LABEL_X, y, label);
    M_DrawBorderBox(FIELD_X - GLYPH_SIZE, y - GLYPH_SIZE, NAME_BYTES, 1);
    M_DrawHighlightText(FIELD_X, y, text);
    // At most 15 characters fit beside the terminator, so the cursor stays within the 16 cells of
    // the box.
    if (setup_cursor == row)
        M_DrawTextCursor(FIELD_X + K_strlen(text) * GLYPH_SIZE, y);
}

void EditName(std::span<char> name, int key)
{
    const size_t length = std::strlen(name.data());
    if (key == K_BACKSPACE && length > 0) {
        name[length - 1] = '\0';
    } else if (key >= ' ' && key <= '~' && length + 1 < name.size()) {
        // The key and the terminator both need room: in 16 bytes a name of 14 takes one more,
        // since 14 + 1 < 16, but a name of 15 takes none.
        name[length] = static_cast<char>(key);
        name[length + 1] = '\0';
    }
}

void EditColor(int& color, int key)
{
    if (key != K_LEFTARROW && key != K_RIGHTARROW && !M_IsChooseKey(key))
        return;
    S_LocalSound(MENU_CHANGE_SOUND);
    // A choose key steps forward like the right arrow. Left from 0 gives (0 - 1 + 14) % 14 = 13.
    color = M_Wrap(color, key == K_LEFTARROW ? -1 : 1, PLAYER_COLORS);
}

void AcceptChanges()
{
    // A quote would end the argument, and the name, which a demo may have set, would go on as a command.
    std::ranges::replace(setup_myname, '"', '\'');
    if (std::strcmp(setup_myname, Cvar_VariableString("_cl_name")) != 0)
        Cbuf_AddText(va("name \"%s\"\n", setup_myname));
    // This is set directly, not through command text, so quotes in the hostname need no replacing.
    if (std::strcmp(setup_hostname, Cvar_VariableString("hostname")) != 0)
        Cvar_Set("hostname", setup_hostname);
    // The old values were clamped too, so accepting untouched colours sends nothing even when the
    // variable was out of range.
    if (setup_top != setup_oldtop || setup_bottom != setup_oldbottom)
        Cbuf_AddText(va("color %i %i\n", setup_top, setup_bottom));
    M_Menu_MultiPlayer_f();
}

} // namespace

void M_Menu_Setup_f()
{
    M_OpenPage(MENU_SETUP);
    CopyText(setup_myname, Cvar_VariableString("_cl_name"));
    CopyText(setup_hostname, Cvar_VariableString("hostname"));

    const int colors = ToInt(Cvar_VariableValue("_cl_color"));
    setup_top = setup_oldtop = std::clamp(colors / RAMP_SHADES, 0, PLAYER_COLORS - 1);
    // The shirt is the quotient and the pants the remainder. A negative remainder, from a negative
    // variable, is raised to 0.
    setup_bottom = setup_oldbottom = std::clamp(colors % RAMP_SHADES, 0, PLAYER_COLORS - 1);
}

void M_SetupDraw()
{
    M_DrawPlaque(16);
    M_DrawTitle("gfx/p_multi.lmp");

    DrawNameField(ROW_HOSTNAME, "Hostname", setup_hostname);
    DrawNameField(ROW_NAME, "Your name", setup_myname);
    M_DrawHighlightText(LABEL_X, ROW_Y[ROW_SHIRT], "Shirt color");
    M_DrawHighlightText(LABEL_X, ROW_Y[ROW_PANTS], "Pants color");
    M_DrawBorderBox(LABEL_X, ROW_Y[ROW_ACCEPT] - GLYPH_SIZE, 14, 1);
    M_DrawHighlightText(LABEL_X + GLYPH_SIZE, ROW_Y[ROW_ACCEPT], "Accept Changes");

    M_DrawPic(160, 64, "gfx/bigbox.lmp");
    const color_table_t translation = M_BuildPlayerColorTable(setup_top, setup_bottom);
    Draw_TransPicTranslate(LayoutLeft() + 172, 72, Draw_CachePic("gfx/menuplyr.lmp"), translation);

    M_DrawRowCursor(CURSOR_X, ROW_Y[setup_cursor]);
}

void M_SetupKey(int key)
{
    if (M_MoveCursor(key, setup_cursor, ROW_COUNT))
        return;
    if (key == K_ESCAPE)
        M_Menu_MultiPlayer_f();
    else if (setup_cursor == ROW_HOSTNAME || setup_cursor == ROW_NAME)
        EditName(setup_cursor == ROW_HOSTNAME ? setup_hostname : setup_myname, key);
    else if (setup_cursor == ROW_SHIRT || setup_cursor == ROW_PANTS)
        EditColor(setup_cursor == ROW_SHIRT ? setup_top : setup_bottom, key);
    else if (M_IsChooseKey(key))
        AcceptChanges();
}
