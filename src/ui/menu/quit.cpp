// The question before quitting, in a box over the page from which it was asked.

#include <cstdlib>

#include "core/hooks.h"
#include "render/draw.h"
#include "ui/key_codes.h"
#include "ui/menu.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"

namespace {

// Opening the question records whether a menu was up and which page it showed, and picks one
// message that stays until the next opening. Drawing puts the old page underneath and the box on
// top. A yes key calls the quit hook, a no key goes back to the old page or closes the menu, and
// other keys leave the question standing.
constexpr int BOX_X = 56;
constexpr int BOX_Y = 76;
constexpr int MESSAGE_WIDTH = 24;
constexpr int MESSAGE_LINES = 4;
// 6 is binary 110, so the mask yields 0, 2, 4 or 6. The table must therefore keep at least seven
// messages, index 6 being the seventh.
constexpr int MESSAGE_CHOICE_MASK = 6; // picks among the even rows

// clang-format off
constexpr char QUIT_MESSAGES[][MESSAGE_LINES][MESSAGE_WIDTH + 1] = {
    {"  The furnaces will go  ",
     "   cold without you.    ",
     "                        ",
     "   Quit?  Y yes  N no   "},

    {" Hang up your lamp and  ",
     "     call it a day?     ",
     "                        ",
     "   Quit?  Y yes  N no   "},

    {"  The tide is turning.  ",
     " Will you sail with it? ",
     "                        ",
     "   Quit?  Y yes  N no   "},

    {"  There is a door here  ",
     "  you have not opened.  ",
     "                        ",
     "   Quit?  Y yes  N no   "},

    {" Nobody here will sleep ",
     "  while you are away.   ",
     "                        ",
     "   Quit?  Y yes  N no   "},

    {"  The whistle has not   ",
     "  blown for your shift. ",
     "                        ",
     "   Quit?  Y yes  N no   "},

    {" Whatever is not saved  ",
     "   stays behind you.    ",
     "                        ",
     "   Quit?  Y yes  N no   "},
};
// clang-format on

menu_state_t m_quit_prevstate;
bool wasInMenus;
int msgNumber;

} // namespace

void M_Menu_Quit_f()
{
    // Asking again while the question is up would record MENU_QUIT as the previous page, and "no"
    // would then lead back to the question.
    if (key_dest == KEYDEST_MENU && m_state == MENU_QUIT)
        return;
    wasInMenus = key_dest == KEYDEST_MENU;
    m_quit_prevstate = m_state;
    M_OpenPage(MENU_QUIT);
    msgNumber = std::rand() & MESSAGE_CHOICE_MASK;
}

void M_QuitDraw()
{
    if (wasInMenus)
        M_DrawPage(m_quit_prevstate);

    M_DrawBorderBox(BOX_X, BOX_Y, MESSAGE_WIDTH, MESSAGE_LINES);
    for (int line = 0; line < MESSAGE_LINES; line++)
        M_DrawHighlightText(BOX_X + GLYPH_SIZE, BOX_Y + (line + 1) * GLYPH_SIZE, QUIT_MESSAGES[msgNumber][line]);
}

void M_QuitKey(int key)
{
    if (key == 'y' || key == 'Y' || M_IsChooseKey(key)) {
        key_dest = KEYDEST_CONSOLE;
        hooks.quit();
    } else if (key == 'n' || key == 'N' || key == K_ESCAPE) {
        if (wasInMenus)
            M_OpenPage(m_quit_prevstate);
        else
            M_Close();
    }
}
