// The meshes' triangle fillers on their own: exactly which pixels they take, and with what.

#include <numeric>

#include <gmock/gmock.h>

#include "panel.h"
#include "render/mesh/triangle.h"

namespace {

using corners_t = std::array<finalvert_t, 3>;

constexpr int TEXEL = 1 << 16;
constexpr int SKIN_SIDE = 8;

// The texel at (s, t) has the colour 1 + 8 t + s, and each row of the colour map adds 64.
class Triangles : public testing::Test {
protected:
    Triangles()
    {
        std::iota(skin.begin(), skin.end(), 1);
        for (int i = 0; i < COLORMAP_BYTES; i++)
            colormap[i] = static_cast<uint8_t>(i % 256 + i / 256 * 64);
        scene.Draw({});
    }

    // Returns the number of pixels painted.
    int Fill(const corners_t& corners, drawtype_t drawtype = DRAW_DIRECT, bool faces_front = true)
    {
        const affinetridesc_t paint{
            .skin = skin.data(),
            .skinwidth = SKIN_SIDE,
            .skinsize = SKIN_SIDE * SKIN_SIDE,
            .seamfixupX16 = SKIN_SIDE / 2 * TEXEL,
            .acolormap = colormap.data(),
            .drawtype = drawtype,
        };
        const alias_triangle_t triangle{faces_front, {0, 1, 2}};
        int painted = 0;
        for (const auto& [colour, count] : Painted([&] { D_PolysetDraw(paint, {&triangle, 1}, corners.data()); }))
            painted += count;
        return painted;
    }

    static int Pixel(int u, int v) { return vid.buffer[v * vid.row_bytes + u]; }

    Scene scene{Stage()};
    std::array<uint8_t, size_t{SKIN_SIDE} * SKIN_SIDE> skin;
    std::array<uint8_t, COLORMAP_BYTES> colormap;
};

// Whether a point lies inside a clockwise triangle, or on a left or a top edge of it.
bool Covers(const corners_t& corners, int u, int v)
{
    for (int i = 0; i < 3; i++) {
        const finalvert_t& from = corners[i];
        const int du = corners[(i + 1) % 3].u - from.u;
        const int dv = corners[(i + 1) % 3].v - from.v;
        const int inward = du * (v - from.v) - dv * (u - from.u);
        const bool left_or_top = dv < 0 || (dv == 0 && du > 0);
        if (inward < 0 || (inward == 0 && !left_or_top))
            return false;
    }
    return true;
}

// Small triangles often have level edges or no area; large ones have slopes that are not in the table.
TEST_F(Triangles, TakeTheirLeftAndTopEdgesAndLeaveTheOthers)
{
    WildNumbers wild;
    for (int round = 0; round < 600; round++) {
        const int side = round % 2 == 0 ? 4 : 60;
        corners_t corners{};
        for (finalvert_t& corner : corners)
            corner = {.u = wild.Below(side), .v = wild.Below(side)};

        int painted = Fill(corners);
        for (int v = 0; v < side; v++) {
            for (int u = 0; u < side; u++) {
                ASSERT_EQ(Pixel(u, v) != 0, Covers(corners, u, v)) << round << " at " << u << " " << v;
                painted -= Pixel(u, v) != 0;
            }
        }
        ASSERT_EQ(painted, 0) << round;
    }
}

// Two pixels to a texel. The light falls by a row of the colour map in eight pixels, and the depth by one in each.
TEST_F(Triangles, StepTheSkinTheLightAndTheDepth)
{
    Fill({{{.u = 0, .v = 0, .zi = 100 * TEXEL},
           {.u = 16, .v = 0, .s = 8 * TEXEL, .light = 512, .zi = 100 * TEXEL},
           {.u = 0, .v = 16, .t = 8 * TEXEL, .zi = 84 * TEXEL}}});
    for (int v = 0; v < 16; v++) {
        for (int u = 0; u < 16 - v; u++) {
            ASSERT_EQ(Pixel(u, v), 1 + v / 2 * SKIN_SIDE + u / 2 + u / 8 * 64) << u << " " << v;
            ASSERT_EQ(zspantable[v][u], 100 - v) << u << " " << v;
        }
    }
}

TEST_F(Triangles, OnTheBackMoveTheirSeamAndFacingAwayAreNotDrawn)
{
    const finalvert_t a{.u = 0, .v = 0, .s = TEXEL, .flags = ALIAS_ON_SEAM};
    const finalvert_t b{.u = 8, .v = 0, .s = TEXEL, .flags = ALIAS_ON_SEAM};
    const finalvert_t c{.u = 0, .v = 8, .s = TEXEL, .flags = ALIAS_ON_SEAM};
    for (const drawtype_t drawtype : {DRAW_DIRECT, DRAW_SUBDIVIDED}) {
        SCOPED_TRACE(drawtype);
        Fill({a, b, c}, drawtype, true);
        EXPECT_EQ(Pixel(2, 2), 1 + 1);
        Fill({a, b, c}, drawtype, false);
        EXPECT_EQ(Pixel(2, 2), 1 + 1 + SKIN_SIDE / 2);
        EXPECT_EQ(Fill({a, c, b}, drawtype), 0);
        EXPECT_EQ(Fill({a, b, b}, drawtype), 0);
    }
}

} // namespace
