// The menu's frame: which page is up, the commands that open pages, and the routing of drawing and keys to them.

#include "ui/menu/pages.h"

#include <algorithm>
#include <utility>

#include "audio/sound.h"
#include "core/command.h"
#include "render/draw.h"
#include "render/vid.h"
#include "ui/console_view.h"
#include "ui/key_codes.h"
#include "ui/menu.h"
#include "ui/menu/widgets.h"
#include "ui/screen.h"

namespace {

struct menu_page_t {
    menu_state_t state;
    void (*draw)();
    void (*key)(int key);
};

// A new page needs a row here as well as its state. Without one, FindPage returns null, and the
// page neither draws nor takes keys, with no error to tell of it.
constexpr menu_page_t PAGES[] = {
    {MENU_MAIN, M_MainDraw, M_MainKey},
    {MENU_SINGLEPLAYER, M_SinglePlayerDraw, M_SinglePlayerKey},
    {MENU_LOAD, M_LoadDraw, M_LoadKey},
    {MENU_SAVE, M_SaveDraw, M_SaveKey},
    {MENU_MULTIPLAYER, M_MultiPlayerDraw, M_MultiPlayerKey},
    {MENU_SETUP, M_SetupDraw, M_SetupKey},
    {MENU_OPTIONS, M_OptionsDraw, M_OptionsKey},
    {MENU_VIDEO, M_VideoDraw, M_VideoKey},
    {MENU_KEYS, M_KeyBindingsDraw, M_KeyBindingsKey},
    {MENU_HELP, M_HelpDraw, M_HelpKey},
    {MENU_QUIT, M_QuitDraw, M_QuitKey},
};

// Null for MENU_NONE.
const menu_page_t* FindPage(menu_state_t state)
{
    // The search compares the `state` member of each row. PAGES is a plain array, so the iterator
    // it returns is already the pointer that is wanted.
    const menu_page_t* page = std::ranges::find(PAGES, state, &menu_page_t::state);
    return page == std::end(PAGES) ? nullptr : page;
}

void DrawBackground()
{
    // While any of the console is showing, its background is drawn over the full height; otherwise
    // the game's picture stays visible, faded.
    if (scr_con_current != 0) {
        Draw_ConsoleBackground(vid.height);
        S_ExtraUpdate();
    } else {
        Draw_FadeScreen();
    }
    scr_copyeverything = true;
    scr_fullupdate = 0;
}

} // namespace

void M_Init()
{
    // These are the functions that the pages themselves call, so a typed command and a chosen row
    // take the same path.
    Cmd_AddCommands({
        {"togglemenu", M_ToggleMenu_f},
        {"menu_main", M_Menu_Main_f},
        {"menu_singleplayer", M_Menu_SinglePlayer_f},
        {"menu_load", M_Menu_Load_f},
        {"menu_save", M_Menu_Save_f},
        {"menu_multiplayer", M_Menu_MultiPlayer_f},
        {"menu_setup", M_Menu_Setup_f},
        {"menu_options", M_Menu_Options_f},
        {"menu_keys", M_Menu_Keys_f},
        {"menu_video", M_Menu_Video_f},
        {"help", M_Menu_Help_f},
        {"menu_quit", M_Menu_Quit_f},
    });
}

// Takes the keys whatever had them before. A caller that needs to know where they were must look
// at `key_dest` first, as M_Menu_Main_f does.
void M_OpenPage(menu_state_t page)
{
    key_dest = KEYDEST_MENU;
    m_state = page;
    m_entersound = true;
}

// Leaves the demo loop alone. Whoever wants it to go on must restore its place, as the main page
// does on ESCAPE.
void M_Close()
{
    key_dest = KEYDEST_GAME;
    m_state = MENU_NONE;
}

void M_ToggleMenu_f()
{
    m_entersound = true;
    // In the console this only toggles the console. From the game, the chat line or any other page
    // it goes to the main page, and only from the main page does it close the menu.
    if (key_dest == KEYDEST_CONSOLE)
        Con_ToggleConsole_f();
    else if (key_dest == KEYDEST_MENU && m_state == MENU_MAIN)
        M_Close();
    else
        M_Menu_Main_f();
}

// The page is looked up on every press, so a handler may open another page, which then gets the
// next key.
void M_Keydown(int key)
{
    if (const menu_page_t* page = FindPage(m_state))
        page->key(key);
}

// Takes the page as an argument and does not look at `key_dest`, so a page other than the current
// one can be drawn.
void M_DrawPage(menu_state_t page)
{
    if (const menu_page_t* found = FindPage(page))
        found->draw();
}

void M_Draw()
{
    if (m_state == MENU_NONE || key_dest != KEYDEST_MENU)
        return;

    // The background covers the frame, so it must be drawn before the page.
    DrawBackground();
    M_DrawPage(m_state);
    // The request is read and cleared in one step, so the sound plays once, however many frames
    // the page stays up.
    if (std::exchange(m_entersound, false))
        S_LocalSound(MENU_CHOOSE_SOUND);
    S_ExtraUpdate();
}
