// The menus: the ways between their pages, where they are drawn, and what each page changes.

#include <gmock/gmock.h>

#include "client/state.h"
#include "core/cvar.h"
#include "render/draw.h"
#include "support/engine.h"
#include "ui/frame_reader.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/menu/pages.h"

using testing::HasSubstr;

namespace {

// An engine whose frame is 240 rows high. Pages are laid out for 400 columns, so at the default
// width they start at column 0 and the tests can use a page's own coordinates.
struct Menu : Engine {
    explicit Menu(const char* width = "400") : Engine(GameData::Sample(), {"-simsound", "-winsize", width, "240"}) {}

    // Then runs a frame, and returns what that printed.
    std::string Press(const std::vector<int>& keys)
    {
        for (const int key : keys) {
            Key_Event(key, true);
            Key_Event(key, false);
        }
        return Frames(1);
    }

    std::string Press(int key, int times = 1) { return Press(std::vector(times, key)); }
    void Type(std::string_view text) { Press({text.begin(), text.end()}); }
};

constexpr const char* PAGE_COMMANDS[] = {"menu_main",  "menu_singleplayer", "menu_load", "menu_multiplayer",
                                         "menu_setup", "menu_options",      "menu_keys", "menu_video",
                                         "help",       "menu_quit"};

TEST(Menu, KeysLeadFromPageToPage)
{
    // Each row starts where the one before it ended, and the pages keep their cursors, so the
    // order matters. In step 2 K_UPARROW wraps from the first entry to the last; in step 3 it goes
    // up once more, to the entry that loads. One K_DOWNARROW on the main page moves on from the
    // entry last used. 'x' is neither answer to the quit question, which stays up.
    const std::pair<std::vector<int>, menu_state_t> steps[] = {
        {{K_ESCAPE}, MENU_MAIN},
        {{K_ENTER}, MENU_SINGLEPLAYER},
        {{K_UPARROW, K_ENTER}, MENU_SINGLEPLAYER}, // there is no game to save
        {{K_UPARROW, K_MOUSE1}, MENU_LOAD},
        {{K_ENTER}, MENU_LOAD}, // an empty slot
        {{K_ESCAPE, K_ESCAPE, K_DOWNARROW, K_ENTER}, MENU_MULTIPLAYER},
        {{K_ENTER, K_DOWNARROW, K_ENTER}, MENU_MULTIPLAYER},
        {{K_DOWNARROW, K_ENTER}, MENU_SETUP},
        {{K_ESCAPE, K_ESCAPE, K_DOWNARROW, K_ENTER}, MENU_OPTIONS},
        {{K_ENTER}, MENU_KEYS},
        {{K_ESCAPE, K_ESCAPE, K_DOWNARROW, K_ENTER}, MENU_HELP},
        {{K_ENTER, K_DOWNARROW, K_ENTER, 'x'}, MENU_QUIT},
        {{'n'}, MENU_MAIN},
        {{K_DOWNARROW, K_ENTER}, MENU_SINGLEPLAYER},
        {{K_ESCAPE, K_ESCAPE}, MENU_NONE},
    };
    Menu menu;
    key_dest = KEYDEST_GAME;
    for (int number = 0; const auto& [keys, page] : steps) {
        menu.Press(keys);
        ASSERT_EQ(m_state, page) << "step " << number++;
        ASSERT_EQ(key_dest, page == MENU_NONE ? KEYDEST_GAME : KEYDEST_MENU);
    }

    menu.Run("menu_video");
    menu.Press(K_ESCAPE);
    EXPECT_EQ(m_state, MENU_OPTIONS);
    // The options page still has its cursor on the first row, so this picks the second, which
    // hands the keys to the console.
    menu.Press({K_DOWNARROW, K_ENTER});
    EXPECT_EQ(key_dest, KEYDEST_CONSOLE);
}

TEST(Menu, OnlyEscapeResumesTheDemoLoop)
{
    Menu menu;
    key_dest = KEYDEST_GAME;
    cls.demo_playback = true; // so that resuming has no demo to start
    cls.demo_index = 2;
    M_ToggleMenu_f();
    EXPECT_EQ(cls.demo_index, -1);
    M_Keydown(K_ESCAPE);
    EXPECT_EQ(cls.demo_index, 2);

    M_ToggleMenu_f();
    M_ToggleMenu_f();
    EXPECT_EQ(key_dest, KEYDEST_GAME);
    EXPECT_EQ(cls.demo_index, -1);
}

TEST(Menu, IsCenteredInAWideFrame)
{
    Menu menu("480");
    menu.Run("menu_multiplayer");
    // The margin is (480 - 400) / 2 = 40.
    EXPECT_TRUE(ShowsText(40 + 92, 148, "No Communications Available"));

    menu.Run("help");
    menu.Press(K_LEFTARROW);
    EXPECT_TRUE(ShowsPicture(40, 0, Draw_CachePic("gfx/help5.lmp")));
    menu.Press(K_RIGHTARROW);
    EXPECT_TRUE(ShowsPicture(40, 0, Draw_CachePic("gfx/help0.lmp")));
}

TEST(Menu, StartsAtTheLeftEdgeOfANarrowFrame)
{
    Menu menu("320");
    menu.Run("_cl_color 99999999999");
    for (const char* command : PAGE_COMMANDS)
        menu.Run(command);
    menu.Run("menu_multiplayer");
    // The margin would be (320 - 400) / 2 = -40, but it stops at 0.
    EXPECT_TRUE(ShowsText(92, 148, "No Communications Available"));
}

TEST(Menu, AsksBeforeQuitting)
{
    Menu menu;
    key_dest = KEYDEST_GAME;
    menu.Run("menu_quit");
    menu.Press(K_ESCAPE);
    EXPECT_EQ(key_dest, KEYDEST_GAME);

    // The second menu_quit must not record the question itself as the page to go back to, or 'n'
    // could not return to the options.
    menu.Run("menu_options; menu_quit; menu_quit");
    EXPECT_TRUE(ShowsText(16, 32, "      Controls", HIGHLIGHTED)) << "the page beneath";
    // The exit happens in a child process, so this one still has the question up when 'n' is
    // pressed.
    EXPECT_EXIT(menu.Press('y'), testing::ExitedWithCode(0), "");
    menu.Press('n');
    EXPECT_EQ(m_state, MENU_OPTIONS);
}

TEST(SaveSlots, AreLabelledFromTheirFiles)
{
    Menu menu;
    menu.dir.Write("ym1/s1.sav", "4\nOld_works_" + std::string(200, 'x') + "\n");
    menu.dir.Write("ym1/s2.sav", "");
    menu.Run("menu_load");
    EXPECT_TRUE(ShowsText(16, 32, "--- UNUSED SLOT ---", HIGHLIGHTED));
    // Underscores become spaces, and the label is cut at 39 characters: the ten of "Old works "
    // and 29 of the 200 x's.
    EXPECT_TRUE(ShowsText(16, 40, "Old works " + std::string(29, 'x'), HIGHLIGHTED));
    EXPECT_FALSE(ShowsText(16 + 3 * 8, 40, "_", HIGHLIGHTED));
    EXPECT_FALSE(ShowsText(16 + 39 * 8, 40, "x", HIGHLIGHTED));

    EXPECT_THAT(menu.Press({K_RIGHTARROW, K_ENTER}), HasSubstr("version 4"));
    EXPECT_EQ(m_state, MENU_NONE);
}

TEST(SaveSlots, ANewGameCanBeSavedExceptAtAnIntermission)
{
    Menu menu;
    menu.Run("menu_singleplayer");
    menu.Press(K_ENTER);
    menu.AwaitSignon();

    menu.Run("menu_save");
    menu.Press({K_LEFTARROW, K_ENTER});
    EXPECT_TRUE(menu.dir.Has("ym1/s11.sav"));

    cl.intermission = INTERMISSION_SCORES;
    M_Menu_Save_f();
    EXPECT_EQ(key_dest, KEYDEST_GAME);
}

TEST(Options, StepWithinTheirLimits)
{
    // K_ENTER steps the same way as K_RIGHTARROW, which lowers gamma but raises the volume. Rows 8
    // and 9 flip whichever way they are stepped, and a value such as 3 counts as on, so it becomes
    // 0. The cl_backspeed case relies on the one before it: cl_forwardspeed is still 400, so the
    // switch goes back to 200 and takes cl_backspeed along.
    const struct {
        int row;
        const char* variable;
        float before;
        int key;
        float after;
    } cases[] = {
        {3, "viewsize", 100, K_LEFTARROW, 90},
        {3, "viewsize", 120, K_RIGHTARROW, 120},
        {3, "viewsize", 30, K_LEFTARROW, 30},
        {4, "gamma", 0.8f, K_RIGHTARROW, 0.75f},
        {4, "gamma", 0.5f, K_ENTER, 0.5f},
        {5, "bgmvolume", 0, K_LEFTARROW, 0},
        {6, "volume", 0.7f, K_ENTER, 0.8f},
        {6, "volume", 0.95f, K_RIGHTARROW, 1},
        {7, "cl_forwardspeed", 200, K_LEFTARROW, 400},
        {7, "cl_backspeed", 50, K_ENTER, 200},
        {8, "lookspring", 3, K_RIGHTARROW, 0},
        {9, "lookstrafe", 0, K_LEFTARROW, 1},
    };
    Menu menu;
    menu.Run("menu_options");
    for (int cursor = 0; const auto& [row, variable, before, key, after] : cases) {
        // The cursor is only moved down, so the cases must be in order of their rows.
        for (; cursor < row; cursor++)
            M_Keydown(K_DOWNARROW);
        Cvar_SetValue(variable, before);
        M_Keydown(key);
        EXPECT_NEAR(Cvar_VariableValue(variable), after, 1e-5) << variable << " from " << before;
    }

    menu.Run("viewsize 75");
    // 75 lies half way from 30 to 120, so the thumb is 36 columns along a track of 72.
    EXPECT_TRUE(ShowsText(148 + 36, 56, "\x03", HIGHLIGHTED)) << "the thumb, half way";
    EXPECT_TRUE(ShowsText(140, 104, "on", HIGHLIGHTED));
}

TEST(KeyBindingsPage, BindsUpToTwoKeysToAnAction)
{
    Menu menu;
    // q counts as a key of the action although its binding goes on after "+attack".
    menu.Run("unbindall; bind q \"+attack; echo\"; menu_keys");
    const auto keys_shown = [](std::string_view text) { return ShowsText(140, 48, text, HIGHLIGHTED); };

    menu.Press({K_ENTER, K_ESCAPE, K_ENTER, '`', K_ENTER, K_MOUSE2});
    EXPECT_TRUE(keys_shown("q or MOUSE2"));
    EXPECT_STREQ(keybindings[K_MOUSE2], "+attack");

    menu.Press({K_ENTER, ';'}); // a third key takes the place of both
    EXPECT_STREQ(keybindings[';'], "+attack");
    EXPECT_STREQ(keybindings['q'], "");
    EXPECT_STREQ(keybindings[K_MOUSE2], "");

    menu.Press(K_DEL);
    EXPECT_TRUE(keys_shown("???"));
}

TEST(PlayerSetup, TakesEffectOnlyWhenAccepted)
{
    Menu menu;
    menu.Run("_cl_name ann; _cl_color 208; hostname x");
    const auto edit = [&] {
        menu.Run("menu_setup");
        // The cursor starts on the last row, so the first K_DOWNARROW wraps to the host name, and
        // the last one is back on the row that accepts. The second K_BACKSPACE finds the host name
        // already empty.
        menu.Press({K_DOWNARROW, K_BACKSPACE, K_BACKSPACE, 'h', K_DOWNARROW});
        menu.Type("\";0123456789abc");
        menu.Press({K_DOWNARROW, K_RIGHTARROW, K_DOWNARROW, K_LEFTARROW, K_DOWNARROW});
    };

    edit();
    menu.Press(K_ESCAPE);
    EXPECT_STREQ(Cvar_VariableString("_cl_name"), "ann");
    EXPECT_STREQ(Cvar_VariableString("hostname"), "x");
    EXPECT_EQ(Cvar_VariableValue("_cl_color"), 13 * 16);

    edit();
    menu.Press(K_ENTER);
    // The double quote becomes a single one, and the name stops at 15 characters.
    EXPECT_STREQ(Cvar_VariableString("_cl_name"), "ann';0123456789");
    EXPECT_STREQ(Cvar_VariableString("hostname"), "h");
    // Both colours wrap between 13 and 0: the shirt went up from 13 to 0, the pants down from 0 to
    // 13.
    EXPECT_EQ(Cvar_VariableValue("_cl_color"), 13);
    EXPECT_EQ(m_state, MENU_MULTIPLAYER);
}

TEST(PlayerSetup, ShowsThePlayerInTheChosenColours)
{
    Menu menu;
    menu.Run("_cl_color 60; menu_setup"); // shirt 3; pants 12, whose shades run backward
    const pic_t figure = Draw_CachePic("gfx/menuplyr.lmp");
    std::vector<uint8_t> dressed(figure.data, figure.data + figure.width * figure.height);
    // Shirt colours are 16 to 31 and go to row 3, so 18 becomes 50. Pants colours are 96 to 111
    // and go to row 12 in reverse, so 98 becomes 205.
    for (uint8_t& color : dressed)
        color = color / 16 == 1 ? 48 + color % 16 : color / 16 == 6 ? 207 - color % 16 : color;

    EXPECT_FALSE(ShowsPicture(172, 72, figure));
    EXPECT_TRUE(ShowsPicture(172, 72, {figure.width, figure.height, dressed.data()}));
}

} // namespace
