// The pages that only tell: the help pictures, and the video page, which has nothing to set on this platform.

#include <string_view>

#include "core/text.h"
#include "render/draw.h"
#include "ui/key_codes.h"
#include "ui/menu.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"

namespace {

// The pictures are numbered from 0, so the last one is help5.
constexpr int HELP_PAGES = 6;

constexpr std::string_view VIDEO_NOTICE[] = {
    "There is nothing to set here.",
    "-winsize chooses the size.",
};

int help_page;

void TurnHelpPage(int step)
{
    help_page = M_Wrap(help_page, step, HELP_PAGES);
    m_entersound = true;
}

} // namespace

void M_Menu_Help_f()
{
    // Help starts at its first picture each time it is opened, unlike the pages that keep their
    // cursor.
    M_OpenPage(MENU_HELP);
    help_page = 0;
}

void M_HelpDraw()
{
    M_DrawPic(0, 0, va("gfx/help%i.lmp", help_page));
}

void M_HelpKey(int key)
{
    // ENTER leaves as ESCAPE does, since there is nothing to choose. Keys not listed here are
    // ignored.
    if (key == K_ENTER || key == K_ESCAPE)
        M_Menu_Main_f();
    else if (key == K_UPARROW || key == K_RIGHTARROW)
        TurnHelpPage(1);
    else if (key == K_DOWNARROW || key == K_LEFTARROW)
        TurnHelpPage(-1);
}

void M_Menu_Video_f()
{
    M_OpenPage(MENU_VIDEO);
}

void M_VideoDraw()
{
    M_DrawBorderBox(56, 76, 30, std::size(VIDEO_NOTICE));
    // `y` is advanced before each line is drawn, so the first line lies one glyph below the top of
    // the box.
    int y = 76;
    for (const std::string_view line : VIDEO_NOTICE)
        M_DrawHighlightText(68, y += GLYPH_SIZE, line);
}

void M_VideoKey(int key)
{
    // Goes back to the options page, not to the main one.
    if (key == K_ESCAPE)
        M_Menu_Options_f();
}
