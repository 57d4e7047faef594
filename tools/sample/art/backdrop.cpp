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
constexpr tone_t SILHOUETTE{GREY, 0};

// From night to the last of the sun.
constexpr uint8_t DUSK[] = {Shade(SKY, 0),   Shade(VIOLET, 1), Shade(VIOLET, 2), Shade(VIOLET, 3), Shade(CLAY, 4),
                            Shade(CLAY, 5),  Shade(CLAY, 6),   Shade(EMBER, 6),  Shade(EMBER, 7),  Shade(EMBER, 8),
                            Shade(EMBER, 9), Shade(EMBER, 10), Shade(EMBER, 11)};

// The place in DUSK of a point of the sky. Colours meet in short level strokes, which survive being stretched.
double Glow(int x, int y)
{
    const double clouds = Billow(x / 60.0, y / 7.0) + Billow(x / 22.0, y / 3.0) / 2;
    const double sunset = std::exp(-std::hypot((x - SUN.x) / 70, (y - SUN.y) / 25)) * (1 + clouds / 4);
    return 10 * sunset + (1.8 + clouds / 2) * y / HORIZON + Billow(x / 9.0, y) / 2;
}

uint8_t Dusk(double glow)
{
    return DUSK[static_cast<size_t>(std::clamp(glow, 0.0, std::size(DUSK) - 1.0))];
}

uint8_t Sky(int x, int y)
{
    const bool star = Glow(x, y) < 1.2 && Grain(x, y) > 0.994;
    return star ? tone_t{SKY, 5 + 3 * Grain(y, x)}.Colour() : Dusk(Glow(x, y));
}

drawing_t Foundry()
{
    drawing_t foundry = {
        Gear(SILHOUETTE, 13, {284, 119}),
        Polygon(SILHOUETTE, {{176, 138}, {190, 134}, {196, 129}, {252, 129}, {256, 138}}),
        Polygon(SILHOUETTE, {{270, 138}, {275, 128}, {320, 124}, {320, 138}}),
        Polygon(SILHOUETTE,
                {{200, 130}, {200, 116}, {211, 109}, {211, 116}, {222, 109}, {222, 116}, {233, 109}, {233, 130}}),
        Polygon(SILHOUETTE, {{234, 130}, {236, 78}, {241, 78}, {243, 130}}),
        Polygon(SILHOUETTE, {{244, 130}, {245, 94}, {249, 94}, {251, 130}}),
        Block(SILHOUETTE, {235, 77}, {242, 80}),
        Block(SILHOUETTE, {244, 93}, {250, 96}),
        Block(SILHOUETTE, {298, 98}, {316, 130}),
        Disc(SILHOUETTE, 8, {307, 98}),
        Line(SILHOUETTE, 0.6, {{307.5, 90}, {307.5, 80}}),
        Line(SILHOUETTE, 0.8, {{250, 121}, {278, 121}}),
        Line(SILHOUETTE, 0.6, {{250, 130}, {257, 121}, {263, 125}, {269, 121}, {276, 130}}),
        Disc({GLOW, 9}, 1.6, {307, 102}),
    };
    for (int window = 0; window < 6; window++)
        foundry.push_back(Block({EMBER, 7 + Grain(window, 0)}, {203.0 + 5 * window, 118}, {205.0 + 5 * window, 122}));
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
            const double ripple = Billow(x / (6.0 + depth / 3.0), y);
            const int from_x = std::clamp(x + static_cast<int>(ripple * (2 + depth / 4.0)), 0, WIDTH - 1);
            const int from_y = HORIZON - 1 - depth / 2;
            const double glow = Glow(from_x, from_y) * (0.65 + 0.45 * ripple - depth / 90.0);
            if (image.At(from_x, from_y) == SILHOUETTE.Colour() && ripple < 0.4)
                image.At(x, y) = Shade(SEA, 0);
            else
                image.At(x, y) = glow > 1.2 ? Dusk(glow) : Shade(ripple > 0.2 ? SEA : SKY, ripple > 0.6 ? 1 : 0);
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
    Draw(image, Letters("KELVO", {{BRASS, 5}, 12, 14, 2, 3}, {217, 164}));
    Plate(image, {0, HEIGHT - 2, WIDTH, 2}, {BRASS, 7}, 3);
    return image;
}

} // namespace sample
