// The main, single-player and multiplayer pages. All three are a picture of rows with a spinning dot beside one of
// them, so each is only a table.

#include <span>

#include "client/client.h"
#include "client/state.h"
#include "core/command_buffer.h"
#include "core/fixed.h"
#include "core/host_state.h"
#include "core/text.h"
#include "server/state.h"
#include "ui/key_codes.h"
#include "ui/layout.h"
#include "ui/menu.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"
#include "ui/screen.h"

namespace {

constexpr int ROW_HEIGHT = 20;
constexpr int DOT_FRAMES = 6;
constexpr int DOT_FRAMES_PER_SECOND = 10;

using action_t = void (*)();

// The entries of `rows` must stand in the order of the rows in the picture, since the cursor both
// places the dot and picks the action.
struct picture_page_t {
    const char* title;
    const char* rows_picture;
    std::span<const action_t> rows;
    action_t escape;
};

// The cursors live outside the constant tables, so a page that is opened again still points at the
// row it was left on.
int m_main_cursor;
int m_singleplayer_cursor;
int m_multiplayer_cursor;
int m_save_demonum; // where the demo loop stood when the menu suspended it

// The escape action of the main page, and the counterpart of the suspending in M_Menu_Main_f.
void ResumeDemoLoop()
{
    M_Close();
    cls.demo_index = m_save_demonum;
    // The next demo is started only if the loop had been running and nothing else is: a demo still
    // playing goes on, and a connected game is not disturbed.
    if (cls.demo_index != DEMO_LOOP_STOPPED && !cls.demo_playback && cls.state != CONN_CONNECTED)
        CL_NextDemo();
}

void StartNewGame()
{
    // The question is put only when a game would be lost. Refusing leaves the menu as it was.
    if (sv.active && !SCR_ModalMessage("Are you sure you want to\nstart a new game?\n"))
        return;
    M_Close();
    // These commands are queued, so their order counts: the running game is left before the player
    // limit is set and the map is started.
    if (sv.active)
        Cbuf_AddText("disconnect\n");
    Cbuf_AddText("maxplayers 1\n");
    Cbuf_AddText("map start\n");
}

// Joining and hosting a game would need a network transport.
void NeedsNetwork() {}

// The position in each of these tables is the row's number, and the table's size is where the
// cursor wraps.
constexpr action_t MAIN_ROWS[] = {M_Menu_SinglePlayer_f, M_Menu_MultiPlayer_f, M_Menu_Options_f, M_Menu_Help_f,
                                  M_Menu_Quit_f};
constexpr action_t SINGLE_PLAYER_ROWS[] = {StartNewGame, M_Menu_Load_f, M_Menu_Save_f};
constexpr action_t MULTIPLAYER_ROWS[] = {NeedsNetwork, NeedsNetwork, M_Menu_Setup_f};

constexpr picture_page_t MAIN_PAGE = {"gfx/ttl_main.lmp", "gfx/mainmenu.lmp", MAIN_ROWS, ResumeDemoLoop};
constexpr picture_page_t SINGLE_PLAYER_PAGE = {"gfx/ttl_sgl.lmp", "gfx/sp_menu.lmp", SINGLE_PLAYER_ROWS, M_Menu_Main_f};
constexpr picture_page_t MULTIPLAYER_PAGE = {"gfx/p_multi.lmp", "gfx/mp_menu.lmp", MULTIPLAYER_ROWS, M_Menu_Main_f};

void DrawPicturePage(const picture_page_t& page, int cursor)
{
    M_DrawPlaque(16);
    M_DrawTitle(page.title);
    M_DrawPic(72, MENU_FIRST_ROW_Y, page.rows_picture);

    // Ten steps a second, taken round six pictures that are numbered from 1. At 2 seconds there
    // have been 20 ticks, 20 % 6 is 2, and the picture is menudot3.
    const unsigned ticks = ToInt(host_time * DOT_FRAMES_PER_SECOND);
    M_DrawPic(54, MENU_FIRST_ROW_Y + cursor * ROW_HEIGHT, va("gfx/menudot%u.lmp", ticks % DOT_FRAMES + 1));
}

// Shared by the three pages. `cursor` is the page's own variable, passed by reference so that
// moving it lasts.
void PicturePageKey(const picture_page_t& page, int& cursor, int key)
{
    if (key == K_ESCAPE) {
        page.escape();
    } else if (M_IsChooseKey(key)) {
        // Set here for every row, so that rows which open no page are heard too.
        m_entersound = true;
        // The cursor is used as an index unchecked. It starts at 0 and is changed only by
        // M_MoveCursor, which is given the row count.
        page.rows[cursor]();
    } else {
        M_MoveCursor(key, cursor, static_cast<int>(page.rows.size()));
    }
}

} // namespace

void M_Menu_Main_f()
{
    // The loop's place is saved only on the way in from outside the menu. Coming back from another
    // page, `demo_index` is already DEMO_LOOP_STOPPED, and saving that would lose the real place.
    // This test must come before M_OpenPage, which changes `key_dest`.
    if (key_dest != KEYDEST_MENU) {
        m_save_demonum = cls.demo_index;
        cls.demo_index = DEMO_LOOP_STOPPED;
    }
    M_OpenPage(MENU_MAIN);
}

void M_MainDraw()
{
    DrawPicturePage(MAIN_PAGE, m_main_cursor);
}

void M_MainKey(int key)
{
    PicturePageKey(MAIN_PAGE, m_main_cursor, key);
}

void M_Menu_SinglePlayer_f()
{
    M_OpenPage(MENU_SINGLEPLAYER);
}

void M_SinglePlayerDraw()
{
    DrawPicturePage(SINGLE_PLAYER_PAGE, m_singleplayer_cursor);
}

void M_SinglePlayerKey(int key)
{
    PicturePageKey(SINGLE_PLAYER_PAGE, m_singleplayer_cursor, key);
}

void M_Menu_MultiPlayer_f()
{
    M_OpenPage(MENU_MULTIPLAYER);
}

void M_MultiPlayerDraw()
{
    DrawPicturePage(MULTIPLAYER_PAGE, m_multiplayer_cursor);
    // Drawn after the page, as a fixed notice below its rows. With a layout width of 400 it begins
    // at 200 - 108 = 92.
    M_DrawPlainText(min_vid_width / 2 - 108, 148, "No Communications Available");
}

void M_MultiPlayerKey(int key)
{
    PicturePageKey(MULTIPLAYER_PAGE, m_multiplayer_cursor, key);
}
