// The composed frame: its layout, the console, the centre print, the loading plaque and screenshots.

#include <vector>

#include <gmock/gmock.h>

#include "core/console.h"
#include "core/host_state.h"
#include "core/zone.h"
#include "render/draw.h"
#include "support/viewer.h"
#include "ui/frame_reader.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/status_bar.h"

using testing::HasSubstr;

namespace {

// Copies the whole buffer, whatever lies between the rows included, so that two moments can be
// compared after the buffer has been drawn over.
std::string Frame()
{
    return {vid.buffer, vid.buffer + vid.height * vid.row_bytes};
}

// In a level, with the console out of the way.
struct Screen : testing::Test {
    Screen()
    {
        engine.Map("start");
        engine.Pass(1);
    }

    Engine engine;
};

TEST_F(Screen, BoundsTheViewAndLeavesRoomForTheBar)
{
    // Each case goes on from the last, which is why fov is still 10 in the fourth. The bar gives
    // up 24 of its 48 rows at 110 and the rest at 120.
    const struct {
        const char* command;
        float size, fov;
        int bar;
    } cases[] = {{"viewsize 200; fov 200", 120, 170, 0},
                 {"sizeup", 120, 170, 0},
                 {"sizedown; fov 1", 110, 10, 24},
                 {"viewsize 0", 30, 10, 48}};
    for (const auto& [command, size, fov, bar] : cases) {
        engine.Run(command);
        EXPECT_EQ(scr_viewsize.value, size) << command;
        EXPECT_EQ(scr_fov.value, fov) << command;
        EXPECT_EQ(sb_lines, bar) << command;
    }
}

// The player's values take the zone's last holes, and bindings what the old values leave. The bounds still hold.
TEST_F(Screen, BoundsTheViewWhenTheZoneIsFull)
{
    std::vector<void*> filler;
    while (void* block = Z_TagMalloc(1, 1))
        filler.push_back(block);
    ASSERT_GT(filler.size(), 20U);
    // Two blocks that are not neighbours in the list leave two small holes.
    Z_Free(filler[5]);
    Z_Free(filler[15]);
    std::string binds;
    for (int aux = 1; aux <= 32; aux++)
        binds += "bind AUX" + std::to_string(aux) + " x;";

    const std::string printed = engine.Run("viewsize 200; fov 200; " + binds);
    EXPECT_THAT(printed, HasSubstr("No room left for the binding of \"AUX"));
    EXPECT_EQ(scr_viewsize.value, 120);
    EXPECT_EQ(scr_fov.value, 170);
    EXPECT_EQ(engine.Run("fov 2"), "");
    EXPECT_EQ(scr_fov.value, 10);

    for (void* block : filler)
        if (block != filler[5] && block != filler[15])
            Z_Free(block);
}

TEST_F(Screen, TheConsoleSlidesHalfWayAndScrolls)
{
    engine.Run("echo older; echo old; echo new; toggleconsole");
    engine.Frames(15);
    // 15 frames of 1/60 second move it 300 / 4 = 75 rows; the half second that follows is enough
    // to reach the limit of 120.
    EXPECT_EQ(scr_con_current, 75); // 300 rows a second
    engine.Pass(0.5);
    EXPECT_TRUE(ShowsText(8, 104, "]") && ShowsText(8, 96, "new") && ShowsText(8, 88, "old"));

    Key_Event(K_PGUP, true);
    for (int i = 0; i < 60; i++) {
        Key_Event('0' + i % 10, true);
        Key_Event('0' + i % 10, false);
    }
    engine.Frames(1);
    EXPECT_TRUE(ShowsText(8, 96, "older"));
    // The prompt and 60 digits make 61 characters. The last 47 are shown, and they begin with the
    // digit typed at i = 13, a 3.
    EXPECT_TRUE(ShowsText(8, 104, "345")); // 47 characters and the cursor fit
}

TEST_F(Screen, TextOutsideASmallViewIsClearedAwayWhenItsTimeIsUp)
{
    // With the game paused and its sign turned off, nothing but the text changes the frame, so it
    // can be compared to the byte.
    engine.Run("viewsize 30; con_notifytime 1; showpause 0; pause");
    engine.Pass(2);
    const std::string clean = Frame();

    SCR_CenterPrint(("\n\n\n\n" + std::string(50, 'W') + "\nab").c_str());
    engine.Run("echo note");
    EXPECT_TRUE(ShowsText(8, 0, "note"));
    // The lines start at row 48, so the fifth is at 80 and the sixth at 88. A line is cut at 40
    // characters, which are 320 columns centred in 400.
    EXPECT_TRUE(ShowsText(40, 80, std::string(40, 'W')) && ShowsText(192, 88, "ab"));
    EXPECT_FALSE(ShowsText(360, 80, "W"));
    engine.Pass(2.25);
    EXPECT_TRUE(Frame() == clean);
}

TEST_F(Screen, OnlyTheFirstCrosshairFollowsASmallViewsCorner)
{
    engine.Run("crosshair 0; viewsize 80; showpause 0; pause");
    engine.Pass(4);
    // Half the view's size, without its corner, is where styles 2 to 4 are drawn. Style 1 adds
    // scr_vrect.x and scr_vrect.y.
    const int x = scr_vrect.width / 2, y = scr_vrect.height / 2;
    const std::string clean = Frame();

    // The nine by nine pixels around (x, y + 4): '#' is colour 254, 'o' is 251, and the rest is unchanged.
    const std::pair<const char*, std::vector<std::string>> styles[] = {
        {"crosshair 2", {"    #", "    #", "    #", "", "###   ###", "", "    #", "    #", "    #"}},
        {"crosshair 3", {"", "", "", "", "    o"}},
        {"crosshair 4", {"", "", "", "", "    oooo", "    o", "    o", "    o"}},
        {"crosshair", {}},
    };
    for (const auto& [command, rows] : styles) {
        // Starting from the clean frame each time also shows that the style before has gone. The
        // command without a number steps on from 4 to 0, hence no marks.
        std::string expected = clean;
        for (int row = 0; row < std::ssize(rows); row++)
            for (int column = 0; column < std::ssize(rows[row]); column++)
                if (const char mark = rows[row][column]; mark != ' ')
                    expected[(y + row) * vid.row_bytes + x - 4 + column] = mark == '#' ? '\xFE' : '\xFB';
        engine.Run(command);
        EXPECT_TRUE(Frame() == expected) << command;
    }

    EXPECT_EQ(engine.Run("cl_crossy 10; crosshair 1; crosshair 5"), "Unknown argument. Usage: crosshair [0-4]");
    EXPECT_TRUE(ShowsText(scr_vrect.x + x - 4, scr_vrect.y + y + 10, "+"));
}

TEST_F(Screen, SignsTellOfSlowFramesASilentServerAndAPause)
{
    engine.Run("viewsize 80; showturtle 1");
    // The sign needs a third slow frame in a row.
    engine.Frames(2, 0.125);
    EXPECT_FALSE(ShowsLump(scr_vrect.x, scr_vrect.y, "turtle"));
    engine.Frames(1, 0.125);
    EXPECT_TRUE(ShowsLump(scr_vrect.x, scr_vrect.y, "turtle"));

    for (const double silence : {0.25, 0.35}) {
        cl.last_message_time = static_cast<float>(realtime - silence);
        // Drawn directly, so that no time is added to the silence.
        SCR_UpdateScreen();
        EXPECT_EQ(ShowsLump(scr_vrect.x + 64, scr_vrect.y, "net"), silence > 0.3);
    }

    engine.Run("pause");
    engine.Frames(2);
    const pic_t sign = Draw_CachePic("gfx/pause.lmp");
    EXPECT_TRUE(ShowsPicture((400 - sign.width) / 2, (240 - 48 - sign.height) / 2, sign));
    EXPECT_FALSE(ShowsLump(scr_vrect.x, scr_vrect.y, "turtle"));
}

TEST_F(Screen, AFinaleIsTypedOut)
{
    Viewer::Receive(Message().Byte(svc_finale).Text("MMM\nWWWW"));
    engine.Pass(0.5 + 1.0 / 32);
    // Five letters are out by now. A line is centred by its full length from the start: four W's
    // are 32 wide, so they begin at (400 - 32) / 2 = 184.
    EXPECT_TRUE(ShowsText(188, 84, "MMM") && ShowsText(184, 92, "WW"));
    EXPECT_FALSE(ShowsText(200, 92, "W"));
}

TEST_F(Screen, ThePlaqueFreezesItForAMinute)
{
    const std::string before = Frame();
    SCR_BeginLoadingPlaque();
    const std::string plaque = Frame();
    EXPECT_TRUE(plaque != before);
    // 59 seconds stay within the minute; the 2 that follow go past it.
    EXPECT_EQ(engine.Frames(1, 59), "");
    EXPECT_TRUE(Frame() == plaque);
    EXPECT_EQ(engine.Frames(1, 2), "load failed.\n");
    EXPECT_TRUE(Frame() != plaque);
}

TEST_F(Screen, ScreenshotsTakeTheFirstFreeName)
{
    for (int i = 0; i < 100; i++)
        if (i != 42)
            engine.dir.Write("ym1/kelvo" + std::to_string(100 + i).substr(1) + ".pcx", "");
    // A byte with its two top bits set would be read as a count, so such a pixel needs a count
    // byte, 0xC1, in front of it. 0xBF goes in alone, hence the 1 subtracted from the size. 128 is
    // the header and 769 the palette with its marker.
    std::fill_n(vid.buffer, vid.height * vid.row_bytes, 0xC0); // the worst case for the size
    vid.buffer[0] = 0xBF;
    EXPECT_THAT(engine.Run("screenshot"), HasSubstr("Wrote kelvo42.pcx\n"));
    const std::string file = engine.dir.Read("ym1/kelvo42.pcx");
    EXPECT_EQ(file.size(), 128 + 400 * 240 * 2 - 1 + 769);
    EXPECT_EQ(file.substr(128, 3), "\xBF\xC1\xC0");
    EXPECT_EQ(engine.Run("screenshot"), "SCR_ScreenShot_f: Couldn't create a PCX file\n");
}

TEST(LargeScreen, TheConsoleHoldsMoreRowsThanTheRingHasLines)
{
    Engine engine{GameData::Sample(), {"-nosound", "-winsize", "1280", "1024"}};
    Key_Event(K_PGUP, true);
    EXPECT_EQ(con_backscroll, 0);
    engine.Run("echo newest");
    EXPECT_TRUE(ShowsText(8, 1000, "newest"));
    // A row further up than the ring is long would wrap round and show the newest line again.
    EXPECT_FALSE(ShowsText(8, 1000 - 8 * con_totallines, "newest"));
}

} // namespace
