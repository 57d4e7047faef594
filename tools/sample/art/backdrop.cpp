// The picture behind the console and the first menu. The engine stretches it to the frame, shows its lower half when
// the console is half down, and stamps its banner into the bottom right corner.

#include <cmath>

#include "sample/art/art.h"
#include "sample/art/lettering.h"

namespace sample {

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 200;
constexpr int HORIZON = 138;
constexpr point_t SUN{262, 136};

// Smooth noise from -1 to 1, with features about a unit apart.
double Cloud(double x, double y)
{
    const int column = static_cast<int>(x), row = static_cast<int>(y);
    const auto ease = [](double t) { return t * t * (3 - 2 * t); };
    const auto across = [&](int at) { return std::lerp(Grain(column, at), Grain(column + 1, at), ease(x - column)); };
    return std::lerp(across(row), across(row + 1), ease(y - row));
}

// Night blue, giving way to violet and then to embers toward where the sun has set.
uint8_t Sky(int x, int y)
{
    const double streaks = Cloud(x / 60.0, y / 7.0) + Cloud(x / 22.0, y / 3.0) / 2;
    const double glow = std::exp(-std::hypot((x - SUN.x) / 105, (y - SUN.y) / 44)) * (1 + streaks / 5);
    if (glow < 0.12 && Grain(x, y) > 0.994)
        return tone_t{SKY, 5 + 3 * Grain(y, x)}.Colour();

    const double night = 1.0 * y / HORIZON, warm = glow * glow;
    const auto stored = [](double seen) { return seen * seen / 255; };
    const double dither = 3 * ((x ^ y) & 1) + 1.5 * (y & 1);
    return assets::NearestColour(GamePalette(),
                                 {stored(10 + 10 * night + 150 * glow + 120 * warm + dither),
                                  stored(14 + 8 * night + 30 * glow + 130 * warm + dither),
                                  stored(32 + 22 * night + 110 * glow - 130 * warm + dither)},
                                 FIRST_GLOWING);
}

drawing_t Foundry()
{
    constexpr tone_t DARK{STEEL, 0};
    drawing_t foundry = {
        Gear(DARK, 17, {291, 117}),
        Polygon(DARK, {{176, 138}, {190, 134}, {196, 129}, {252, 129}, {256, 138}}),
        Polygon(DARK, {{270, 138}, {275, 128}, {320, 124}, {320, 138}}),
        Polygon(DARK, {{200, 130}, {200, 116}, {211, 109}, {211, 116}, {222, 109}, {222, 116}, {233, 109}, {233, 130}}),
        Polygon(DARK, {{234, 130}, {236, 78}, {241, 78}, {243, 130}}),
        Polygon(DARK, {{244, 130}, {245, 94}, {249, 94}, {251, 130}}),
        Block(DARK, {235, 77}, {242, 80}),
        Block(DARK, {244, 93}, {250, 96}),
        Block(DARK, {298, 98}, {316, 130}),
        Disc(DARK, 8, {307, 98}),
        Line(DARK, 0.6, {{307.5, 90}, {307.5, 80}}),
        Line(DARK, 0.8, {{250, 121}, {278, 121}}),
        Line(DARK, 0.6, {{250, 130}, {257, 121}, {263, 125}, {269, 121}, {276, 130}}),
        Disc({GLOW, 9}, 1.6, {307, 102}),
    };
    for (int window = 0; window < 6; window++)
        foundry.push_back(
            Block({FLAME, 7 + 2 * Grain(window, 0)}, {203.0 + 5 * window, 120}, {205.0 + 5 * window, 124}));
    for (shape_t& shape : foundry)
        shape.flat = true;
    return foundry;
}

// The sea mirrors what stands above it, rippled and ever dimmer toward the shore.
void Reflect(image_t& image)
{
    for (int y = HORIZON; y < HEIGHT; y++) {
        const int depth = y - HORIZON;
        for (int x = 0; x < WIDTH; x++) {
            const double ripple = Cloud(x / (6.0 + depth / 3.0), y);
            const int from_x = std::clamp(x + static_cast<int>(ripple * (2 + depth / 4.0)), 0, WIDTH - 1);
            const auto [r, g, b] = GamePalette()[image.At(from_x, HORIZON - 1 - depth)];
            const double share = (0.4 + 0.25 * ripple) * std::exp(-depth / 14.0);
            const double water = 1 + ripple / 2;
            image.At(x, y) = assets::NearestColour(
                GamePalette(), {r * share, g * share + 2 * water, b * share + 5 * water}, FIRST_GLOWING);
        }
    }
}

} // namespace

image_t Backdrop()
{
    image_t image(WIDTH, HEIGHT);
    for (int y = 0; y < HORIZON; y++)
        for (int x = 0; x < WIDTH; x++)
            image.At(x, y) = Sky(x, y);
    Draw(image, Foundry());
    Reflect(image);
    Draw(image, Letters("KELVO", {{BRASS, 8}, 12, 14, 2, 3}, {217, 164}));
    return image;
}

} // namespace sample
