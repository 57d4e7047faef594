#include "assets/palette.h"

#include <cmath>
#include <limits>

namespace assets {

namespace {

using seen_t = std::array<double, 3>;

// A wrong hue shows as a stain on a wall, where a wrong brightness only moves a band of shadow.
constexpr double HUE_WEIGHT = 3;

// Brightness and two colour differences, after the gamma.
seen_t Seen(double red, double green, double blue)
{
    const double r = std::sqrt(red + 0.5), g = std::sqrt(green + 0.5), b = std::sqrt(blue + 0.5);
    return {0.3 * r + 0.6 * g + 0.1 * b, r - g, (r + g) / 2 - b};
}

std::vector<seen_t> SeenColours(const palette_t& palette, int count)
{
    std::vector<seen_t> colours(count);
    for (int i = 0; i < count; i++)
        colours[i] = Seen(palette[i][0], palette[i][1], palette[i][2]);
    return colours;
}

uint8_t Nearest(const std::vector<seen_t>& colours, const seen_t& wanted)
{
    size_t best = 0;
    double least = std::numeric_limits<double>::max();
    for (size_t i = 0; i < colours.size(); i++) {
        const double light = colours[i][0] - wanted[0], u = colours[i][1] - wanted[1], v = colours[i][2] - wanted[2];
        const double error = light * light + HUE_WEIGHT * (u * u + v * v);
        if (error < least) {
            least = error;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

} // namespace

bytes_t Palette(const palette_t& palette)
{
    bytes_t out;
    for (const rgb_t& colour : palette)
        out.insert(out.end(), colour.begin(), colour.end());
    return out;
}

uint8_t NearestColour(const palette_t& palette, std::array<double, 3> wanted, int count)
{
    return Nearest(SeenColours(palette, count), Seen(wanted[0], wanted[1], wanted[2]));
}

bytes_t Colormap(const palette_t& palette, int first_glowing)
{
    const std::vector<seen_t> shadeable = SeenColours(palette, first_glowing);
    bytes_t out;
    for (int row = 0; row < LIGHT_LEVELS; row++) {
        const double light = 1 - row / (LIGHT_LEVELS - 1.0);
        for (int i = 0; i < PALETTE_COLOURS; i++) {
            const auto [r, g, b] = palette[i];
            const bool kept = row == 0 || i >= first_glowing;
            PutU8(out, kept ? i : Nearest(shadeable, Seen(r * light, g * light, b * light)));
        }
    }
    return out;
}

} // namespace assets
