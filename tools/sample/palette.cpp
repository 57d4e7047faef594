#include "sample/palette.h"

#include <cmath>

namespace sample {

namespace {

// The darkest, middle and lightest shade of each ramp, as 0xRRGGBB on the screen.
constexpr std::array<uint32_t, 3> RAMPS[] = {
    {0x000000, 0x7a7c80, 0xfcfcfc}, // GREY
    {0x0c1a1c, 0x2c8880, 0xb0f0dc}, // TEAL
    {0x10141e, 0x58687e, 0xcfdcec}, // STEEL
    {0x101a0c, 0x54782e, 0xcce484}, // MOSS
    {0x280808, 0xb42420, 0xff9c84}, // RED
    {0x1e1810, 0x947a54, 0xf8e6bc}, // SAND
    {0x280c08, 0xc85818, 0xfff094}, // EMBER
    {0x180f0a, 0x6c462a, 0xd0a070}, // EARTH
    {0x20160a, 0x9c7628, 0xffe490}, // BRASS
    {0x160e22, 0x70489c, 0xecc8f8}, // VIOLET
    {0x0c122c, 0x4070b8, 0xd0e8fc}, // SKY
    {0x200f0c, 0x9a5640, 0xf8ccac}, // CLAY
    {0x161412, 0x726a60, 0xe0d8ca}, // STONE
    {0x08141e, 0x1c6078, 0x88ccd8}, // SEA
    {0x701004, 0xfc7814, 0xfffcd0}, // FLAME
    {0x0c2c60, 0x28c0e8, 0xffffff}, // GLOW
};

// The stored value that the engine's gamma of 0.5 shows as `seen`.
uint8_t Stored(double seen)
{
    return static_cast<uint8_t>(std::lround(seen * seen / 255));
}

assets::rgb_t Blend(uint32_t from, uint32_t to, double share)
{
    assets::rgb_t colour;
    for (int channel = 0; channel < 3; channel++) {
        const int shift = 16 - 8 * channel;
        const double start = (from >> shift) & 255;
        const double end = (to >> shift) & 255;
        colour[channel] = Stored(start + (end - start) * share);
    }
    return colour;
}

assets::palette_t BlendRamps()
{
    assets::palette_t palette{};
    for (int ramp = GREY; ramp <= GLOW; ramp++) {
        const auto [dark, middle, light] = RAMPS[ramp];
        for (int level = 0; level < SHADES; level++) {
            const double along = 2.0 * level / (SHADES - 1);
            palette[Shade(static_cast<ramp_t>(ramp), level)] =
                along < 1 ? Blend(dark, middle, along) : Blend(middle, light, along - 1);
        }
    }
    palette[CLEAR] = {255, 0, 255};
    return palette;
}

} // namespace

const assets::palette_t& GamePalette()
{
    static const assets::palette_t palette = BlendRamps();
    return palette;
}

} // namespace sample
