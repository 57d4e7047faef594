/*
 * Checks the limits on the frame's size and the way from the 8-bit frame to the display. The size
 * is settled by the arguments that each Engine starts with; after that the tests write to
 * `vid.buffer` or draw into it, and read back the frame or SDL's surface.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include "platform/video.h"
#include "render/render.h"
#include "render/vid.h"
#include "support/engine.h"

TEST(Video, RefusesASizeThatTheRendererCannotFill)
{
    // Widths from 96 to 1280 and heights from 50 to 1024 are accepted, and 95, 49, 1281 and 1025
    // are each one step outside.
    const std::pair<arguments_t, const char*> cases[] = {
        {{"-winsize", "320"}, "VID: -winsize <width> <height>\n"},
        {{"-winsize", "0", "200"}, "VID: Bad window width/height\n"},
        {{"-winsize", "95", "200"}, "VID: Bad window width/height\n"},
        {{"-winsize", "320", "49"}, "VID: Bad window width/height\n"},
        {{"-winsize", "1281", "1024"}, "VID: Bad window width/height\n"},
        {{"-winsize", "1280", "1025"}, "VID: Bad window width/height\n"},
    };
    for (const auto& [arguments, message] : cases)
        EXPECT_FATAL(Engine(GameData::Sample(), arguments), message);
}

TEST(Video, TheSmallestFrameShowsTheGameTheMenuAndTheConsole)
{
    Engine engine(GameData::Sample(), {"-winsize", "96", "50"});
    engine.Map("start");
    // The commands pile up: each one draws on top of the state that those before it left.
    for (const char* command : {"viewsize 30", "pause", "+showscores", "menu_options", "help", "toggleconsole"}) {
        engine.Run(command);
        engine.Frames(3);
    }
    EXPECT_EQ(r_refdef.vrect.width, 96);
    EXPECT_EQ(r_refdef.vrect.height, 2);
}

TEST(Video, ShowsTheWholeFrameThroughThePalette)
{
    Engine engine(GameData::Sample(), {"-nosound", "-winsize", "322", "200"});
    ASSERT_EQ(vid.width, 322);
    ASSERT_EQ(vid.con_height, 200);

    uint8_t palette[PALETTE_BYTES] = {};
    // A palette entry is three bytes, so colour 7 becomes pure red and colour 9 pure blue.
    palette[7 * 3] = 255;
    palette[9 * 3 + 2] = 255;
    VID_ShiftPalette(palette);
    vid.buffer[0] = 7;
    vid.buffer[199 * vid.row_bytes + 321] = 9;
    // This rectangle covers neither of the two pixels, yet both must reach the display.
    const vrect_t small = {10, 10, 1, 1};
    VID_Update(&small);

    const SDL_Surface* display = SDL_GetVideoSurface();
    const auto* pixels = static_cast<const uint16_t*>(display->pixels);
    EXPECT_EQ(pixels[0], display->format->Rmask);
    // The pitch is in bytes and a pixel takes two, hence the halving.
    EXPECT_EQ(pixels[199 * display->pitch / 2 + 321], display->format->Bmask);
}

TEST(Video, ADirectRectangleCountsFromTheRightAndStaysInTheFrame)
{
    const uint8_t bitmap[] = {1, 2, 3, 4};
    D_BeginDirectRect(0, 0, bitmap, 2, 2); // there is no frame yet

    Engine engine;
    std::fill_n(vid.buffer, 240 * vid.row_bytes, 0);
    // A negative x counts back from the last column: 399 - 24 = 375.
    D_BeginDirectRect(-24, 0, bitmap, 2, 2);
    D_BeginDirectRect(399, 239, bitmap, 2, 2);
    // The second pixel falls on column 400, which in a frame without padding is the start of row
    // 10. That is why pixel 0, 10 is checked.
    D_BeginDirectRect(399, 9, bitmap, 2, 1);

    const auto pixel = [](int x, int y) { return vid.buffer[y * vid.row_bytes + x]; };
    EXPECT_EQ(pixel(375, 0), 1);
    EXPECT_EQ(pixel(376, 1), 4);
    EXPECT_EQ(pixel(399, 239), 1);
    EXPECT_EQ(pixel(0, 10), 0);
}
