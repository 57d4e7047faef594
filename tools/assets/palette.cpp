#include "assets/palette.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

// As the eye finds it, after the gamma.
double Brightness(const rgb_t& colour)
{
    return std::sqrt(0.3 * colour[0] + 0.6 * colour[1] + 0.1 * colour[2]);
}

// Colour 0, or the one from `first` up to `end` that comes nearer to the brightness wanted.
int NearestShade(const palette_t& palette, int first, int end, double wanted)
{
    int best = 0;
    for (int i = first; i < end; i++)
        if (std::abs(Brightness(palette[i]) - wanted) < std::abs(Brightness(palette[best]) - wanted))
            best = i;
    return best;
}

} // namespace

bytes_t Palette(const palette_t& palette)
{
    bytes_t out;
    for (const rgb_t& colour : palette)
        out.insert(out.end(), colour.begin(), colour.end());
    return out;
}

bytes_t Colormap(const palette_t& palette, int first_glowing, int ramp_length)
{
    bytes_t out;
    for (int row = 0; row < LIGHT_LEVELS; row++) {
        const double dimming = std::sqrt(1 - row / (LIGHT_LEVELS - 1.0));
        for (int i = 0; i < PALETTE_COLOURS; i++) {
            const int first = i - i % ramp_length;
            const int end = std::min(first + ramp_length, first_glowing);
            const bool kept = row == 0 || i >= first_glowing;
            PutU8(out, kept ? i : NearestShade(palette, first, end, Brightness(palette[i]) * dimming));
        }
    }
    return out;
}

} // namespace assets
