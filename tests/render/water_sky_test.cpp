// Water from above, the view from within it, and the sky, each against its formula.

#include <numbers>

#include <gtest/gtest.h>

#include "client/state.h"
#include "core/cvar.h"
#include "render/render.h"
#include "scene.h"

using namespace assets;

namespace {

// From 0 to twice the amplitude. It is 128 steps long, and moves on by 20 in a second.
double Wave(double position, double amplitude)
{
    const double step = std::floor(position) + std::floor(cl.time * 20);
    return (std::sin(step * 2 * std::numbers::pi / 128) + 1) * amplitude;
}

level_t Pool()
{
    level_t level;
    level.brushes = Room({-256, -256, -128}, {256, 256, 128}, {"wall"});
    level.brushes.push_back(Box({-256, -256, -128}, {256, 256, 0}, {"*water"}, contents_t::WATER));
    level.textures = {{"wall", Squares(1)}, {"*water", Squares(2)}};
    return level;
}

TEST(Water, EachCoordinateRidesAWaveAlongTheOther)
{
    const level_t level = Pool();
    const shader_t rippled = [&](side_hit_t hit) {
        if (&hit.texture == &level.textures.at("*water"))
            std::tie(hit.s, hit.t) = std::pair{hit.s + Wave(hit.t, 8), hit.t + Wave(hit.s, 8)};
        return Unlit(hit);
    };
    Scene scene{level};
    for (const double time : {0.0, 1.72, 500.01}) {
        cl.time = time;
        scene.ExpectLike({{-100, 20, 90}, {50, 25, 0}}, {World(level, rippled)});
    }

    Cvar_Set("r_fastturb", "1");
    EXPECT_EQ(scene.Draw({{0, 0, 50}, {90, 0, 0}}).Count(Squares(2).At(0, 32)), 400 * 240);
}

TEST(Water, FromWithinItTheWholeViewWobbles)
{
    Scene scene{Pool()};
    const camera_t camera{{150, 120, -70}, {30, 30, 0}};
    cl.time = 0.93;
    Cvar_Set("r_waterwarp", "0");
    const picture_t still = scene.Draw(camera);
    Cvar_Set("r_waterwarp", "1");
    const picture_t warped = scene.Draw(camera);
    EXPECT_EQ(r_refdef.vrect.width, 320);
    EXPECT_EQ(r_refdef.vrect.height, 192);

    // The view is magnified to leave room for the swing of 6 pixels.
    picture_t expected = still;
    for (int y = 0; y < still.height; y++)
        for (int x = 0; x < still.width; x++)
            expected.pixels[y * still.width + x] = still.At(static_cast<int>((x + std::floor(Wave(y, 3))) * 320 / 326),
                                                            static_cast<int>((y + std::floor(Wave(x, 3))) * 192 / 198));
    EXPECT_LT(Compare(warped, expected, 2).colours, 0.002);
    EXPECT_GT(Compare(warped, still, 2).colours, 0.02);
}

// The front layer is clear but for stripes; the back one is squares.
image_t SkyTexture(int material)
{
    image_t sky(256, 128);
    const image_t squares = Squares(material);
    for (int y = 0; y < 128; y++) {
        for (int x = 0; x < 128; x++) {
            sky.At(x, y) = x < 32 || y < 16 ? 200 : 0;
            sky.At(128 + x, y) = squares.At(x / 2, y / 2);
        }
    }
    return sky;
}

int SkyColour(const image_t& sky, const basis_t& view, int x, int y)
{
    xyz_t ray = view.forward + view.right * ((x - 200) / 200.0) + view.up * ((120 - y) / 200.0);
    ray.z *= 3;
    const double drift = 8 * std::fmod(cl.time, 512);
    const int s = static_cast<int>(std::floor(378 * Unit(ray).x + drift));
    const int t = static_cast<int>(std::floor(378 * Unit(ray).y + drift));
    const int shift = static_cast<int>(drift);
    const int front = sky.At((s + shift) & 127, (t + shift) & 127);
    return front != 0 ? front : sky.At(128 + (s & 127), t & 127);
}

TEST(Sky, TwoLayersDriftOverADomeThatNeverComesNearer)
{
    level_t level;
    level.brushes = Room({-256, -256, 0}, {256, 256, 256}, {"sky"});
    level.textures["sky"] = SkyTexture(3);
    Scene scene{level};

    const std::pair<double, camera_t> cases[] = {
        {0, {{0, 0, 20}, {-90, 0, 0}}},
        {3.3, {{200, -100, 240}, {-70, 40, 0}}},
        {512 + 7.1, {{-50, 0, 100}, {-65, 200, 15}}},
    };
    for (const auto& [time, camera] : cases) {
        cl.time = time;
        const picture_t drawn = scene.Draw(camera);
        picture_t expected = drawn;
        for (int y = 0; y < drawn.height; y++)
            for (int x = 0; x < drawn.width; x++)
                expected.pixels[y * drawn.width + x].colour =
                    SkyColour(level.textures["sky"], Basis(camera.angles), x, y);
        EXPECT_LT(Compare(drawn, expected, 2).colours, 0.002) << camera;
    }

    Cvar_Set("r_fastsky", "1");
    EXPECT_EQ(scene.Draw(cases[0].second).Count(4), 400 * 240);
}

} // namespace
