// Flat drawing, on a frame with a guard band all round it.

#include <functional>

#include <gmock/gmock.h>

#include "assets/wad.h"
#include "core/cache.h"
#include "render/draw.h"
#include "render/vid.h"
#include "support/core.h"

using assets::image_t;

namespace {

constexpr int WIDTH = 400, HEIGHT = 240;
constexpr int GUARD = 16;
// Pattern stays within 1 to 150 and the tests raise it by 100 at most, so no drawn colour gets
// beyond 250 and a stray write always shows.
constexpr uint8_t UNTOUCHED = 254;

// No two neighbours are alike, and none is transparent or UNTOUCHED.
int Pattern(int x, int y)
{
    return 1 + (x + 7 * y) % 150;
}

image_t Patterned(int width, int height)
{
    image_t image(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            image.At(x, y) = x % 8 == 7 && width == 128 ? 0 : Pattern(x, y); // a glyph's last column is clear
    return image;
}

// The font's lump is bare pixels, while the other two are wrapped as pictures. The parameters let
// a test swap in a font or a tile of the wrong size.
GameData Pictures(const image_t& font = Patterned(128, 128), const image_t& tile = Patterned(64, 48))
{
    const assets::bytes_t wad = assets::Wad(
        {{"conchars", font.pixels}, assets::PictureLump("disc", {24, 24}), assets::PictureLump("backtile", tile)});
    return GameData().Add("gfx.wad", wad).Add("gfx/conback.lmp", assets::Picture(Patterned(320, 200)));
}

// Points `vid` at the inside of a larger picture, so a write that misses the frame by up to GUARD
// pixels lands where Expect can see it. A row is 400 + 2 * 16 = 432 bytes. `vid` points into
// `memory`, so nothing may draw once the canvas is gone.
class Canvas : public Core {
public:
    explicit Canvas(const GameData& data = Pictures()) : Core(data)
    {
        vid.buffer = vid.con_buffer = &memory.At(GUARD, GUARD);
        vid.row_bytes = vid.con_row_bytes = memory.width;
        vid.width = vid.con_width = WIDTH;
        vid.height = vid.con_height = HEIGHT;
        W_LoadWadFile("gfx.wad");
    }

    // Checks every pixel, and wipes the frame. `color` is asked about the part of the rectangle that is in the frame.
    void Expect(vrect_t area, const std::function<int(int x, int y)>& color)
    {
        for (int y = -GUARD; y < HEIGHT + GUARD; y++) {
            for (int x = -GUARD; x < WIDTH + GUARD; x++) {
                const bool inside = x >= std::max(area.x, 0) && x < std::min(area.x + area.width, WIDTH) &&
                                    y >= std::max(area.y, 0) && y < std::min(area.y + area.height, HEIGHT);
                // The exchange wipes each pixel as it is read, which readies the frame for the
                // next drawing. `color` is not called outside the area, so an empty area may come
                // with an empty function.
                ASSERT_EQ(std::exchange(memory.At(x + GUARD, y + GUARD), UNTOUCHED), inside ? color(x, y) : UNTOUCHED)
                    << "at " << x << ", " << y << " after drawing at " << area.x << ", " << area.y;
            }
        }
    }

private:
    image_t memory{WIDTH + 2 * GUARD, HEIGHT + 2 * GUARD, UNTOUCHED};
};

TEST(Draw, CharactersFillsAndTilesAreClippedAtEveryEdge)
{
    Canvas canvas;
    Draw_Init();
    for (const int left : {-100, -8, -3, 70, 395, 400}) {
        for (const int top : {-8, -3, 10, 237, 240}) {
            Draw_Character(left, top, 0x123); // glyph 0x23, at 24, 16
            // Seven columns, not eight, because the glyph's last column is clear.
            canvas.Expect({left, top, 7, 8}, [&](int x, int y) { return Pattern(24 + x - left, 16 + y - top); });
            Draw_Fill(left, top, 100, 60, 9);
            canvas.Expect({left, top, 100, 60}, [](int, int) { return 9; });
            Draw_TileClear(left, top, 100, 60);
            // The tiles are laid from the frame's corner and not from the rectangle's, so cleared
            // areas that touch join without a seam.
            canvas.Expect({left, top, 100, 60}, [](int x, int y) { return Pattern(x % 64, y % 48); });
        }
    }
    // Adding a size to these positions would overflow an int, and the last call has a negative
    // width; none of the three may leave a mark.
    Draw_Character(INT_MAX, INT_MIN, 1);
    Draw_Fill(INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1);
    Draw_TileClear(10, 10, -5, 5);
    canvas.Expect({}, {});
}

TEST(Draw, PicturesAreClippedRightAndBelowAndKeepTheirHoles)
{
    Canvas canvas;
    image_t image = Patterned(100, 50);
    image.At(2, 3) = TRANSPARENT_COLOR;
    const pic_t pic{100, 50, image.pixels.data()};
    std::array<uint8_t, 256> table;
    for (int i = 0; i < 256; i++)
        table[i] = i + 100;

    // The second area keeps 50 columns and 20 rows, and the last two lie wholly outside.
    for (const vrect_t area : {vrect_t{0, 0, 100, 50}, {350, 220, 100, 50}, {400, 0, 100, 50}, {0, 240, 100, 50}}) {
        const auto raised_by = [&](int offset) {
            return [=](int x, int y) {
                return x - area.x == 2 && y - area.y == 3 ? UNTOUCHED : Pattern(x - area.x, y - area.y) + offset;
            };
        };
        Draw_Pic(area.x, area.y, pic);
        canvas.Expect(area, raised_by(0));
        Draw_TransPicTranslate(area.x, area.y, pic, table);
        canvas.Expect(area, raised_by(100));
    }
    // Only the right and lower edges clip; a negative coordinate is fatal.
    EXPECT_FATAL(Draw_Pic(-1, 0, pic), "Draw_TransPic: bad coordinates");
    EXPECT_FATAL(Draw_TransPicTranslate(0, -1, pic, table), "Draw_TransPicTranslate: bad coordinates");
}

TEST(Draw, FadingLeavesOnePixelInFour)
{
    Canvas canvas;
    Draw_FadeScreen();
    // Row 0 keeps columns 0, 4, 8 and so on, and row 1 keeps 2, 6, 10.
    canvas.Expect({0, 0, WIDTH, HEIGHT}, [](int x, int y) { return (x + 2 * y) % 4 == 0 ? UNTOUCHED : 0; });
}

TEST(Draw, TheConsolesBackgroundIsScaledWithItsBannerAlsoAfterEviction)
{
    Canvas canvas;
    Draw_Init();
    const auto stamped = [](int x, int y) {
        constexpr std::string_view BANNER = "(Pellar Kelvo) 0.01";
        // The banner's 19 glyphs of 8 columns span 157 to 308. Each glyph's clear last column lets
        // the background through.
        if (y < 186 || y >= 194 || x < 157 || x >= 309 || (x - 157) % 8 == 7)
            return Pattern(x, y);
        const int glyph = BANNER[(x - 157) / 8];
        // The font has 16 glyphs to a row: "(" is 40, so its cell starts at 64, 16. The banner's
        // colours are raised by 96.
        return Pattern(glyph % 16 * 8 + (x - 157) % 8, glyph / 16 * 8 + y - 186) + 96;
    };
    for (const bool evict : {false, true, false}) {
        Draw_ConsoleBackground(120);
        // The column step is 320 / 400 in 16.16 fixed point, rounded down, so column 5 reads 3 and
        // not 4. With 120 rows showing, the picture's lower half is in view: row 0 reads 100 and
        // row 119 reads 199.
        canvas.Expect({0, 0, WIDTH, 120}, [&](int x, int y) { return stamped(x * 52428 >> 16, (120 + y) * 5 / 6); });
        if (evict)
            Cache_Flush_f();
    }
}

TEST(Draw, PictureFilesAreKnownByNameUpToALimit)
{
    GameData data = Pictures();
    for (int i = 0; i <= 128; i++)
        data.Add(std::to_string(i), assets::Picture({i + 1, 1}));
    Canvas canvas{data};
    EXPECT_FATAL(Draw_CachePic("gfx/none.lmp"), "Draw_CachePic: failed to load gfx/none.lmp");
    // The second round of 128 must find the entries of the first, or it would run over the limit.
    // Each width tells which picture came back.
    for (int i = 0; i < 256; i++)
        EXPECT_EQ(Draw_CachePic(std::to_string(i % 128).c_str()).width, i % 128 + 1);
    EXPECT_FATAL(Draw_CachePic("128"), "menu_numcachepics == MAX_CACHED_PICS");
}

TEST(Draw, PicturesTooSmallToDrawFromAreFatal)
{
    GameData data = Pictures().Add("gfx/conback.lmp", assets::Picture({320, 199}));
    // Borrows the wad from another set of pictures, here with a font one row short, and files it
    // under a new name.
    data.Add("font.wad", Pictures({128, 127}).files["gfx.wad"]);
    data.Add("tile.wad", Pictures({128, 128}, {0, 64}).files["gfx.wad"]);
    Canvas canvas{data};
    EXPECT_FATAL(Draw_ConsoleBackground(1), "gfx/conback.lmp");
    // The extra parentheses make one macro argument of both calls; the wad must be replaced before
    // Draw_Init looks up its lumps.
    EXPECT_FATAL((W_LoadWadFile("font.wad"), Draw_Init()), "conchars");
    EXPECT_FATAL((W_LoadWadFile("tile.wad"), Draw_Init()), "backtile");
}

} // namespace
