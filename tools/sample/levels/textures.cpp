// The textures of the sample's levels. Each is a function from a texel's place to its colour, and tiles seamlessly.

#include "sample/levels/textures.h"

#include "sample/art/canvas.h"

namespace sample::levels {
namespace {

constexpr int TILE = 64;
constexpr int ANIMATION_FRAMES = 4;

// Each seed gives a grain of its own.
double Scatter(int x, int y, int seed)
{
    // Seeds are 1000 rows apart in the grain, so textures lower than that do not share any of it.
    return Grain(x, y + 1000 * seed);
}

// Smooth blots of about `width` by `height` texels, from -1 to 1.
double Blots(int x, int y, int width, int height, int seed, int period = TILE)
{
    const auto blend = [](double from, double to, double share) {
        // The curve is flat at both ends, so that no crease shows where two cells meet. A share of
        // 0.25 gives about 0.16.
        return from + (to - from) * share * share * (3 - 2 * share);
    };
    const auto row = [&](int down) {
        const auto corner = [&](int right) {
            // The corners wrap at the period, which is what makes the blots tile. With 16 texels
            // in 64 there are four corners across, and the cell that ends at x = 63 blends towards
            // corner 0. `width` and `height` must divide `period`.
            return Scatter((x / width + right) % (period / width), (y / height + down) % (period / height), seed);
        };
        return blend(corner(0), corner(1), static_cast<double>(x % width) / width);
    };
    return blend(row(0), row(1), static_cast<double>(y % height) / height);
}

// The unevenness of any worn surface, in shades.
double Wear(int x, int y, int seed)
{
    // Coarse blots, fine blots and single texels together stay within 1.45 shades either way.
    return 0.6 * Blots(x, y, 16, 16, seed) + 0.5 * Blots(x, y, 4, 4, seed) + 0.35 * Scatter(x, y, seed);
}

// The edges of a raised panel that is lit from the upper left, in shades; (x, y) is measured from its corner.
double Bevel(int x, int y, int width, int height)
{
    // The dark edges are tested first, so they win the two corners that they share with the lit
    // ones.
    if (x == width - 1 || y == height - 1)
        return -3.5;
    if (x == 0 || y == 0)
        return 1.3;
    return x == width - 2 || y == height - 2 ? -1 : 0;
}

// A rivet's highlight and shadow; (x, y) is measured from its middle.
double Rivet(int x, int y)
{
    // The shade falls along the diagonal of a square of 3 by 3 texels: 5 at the upper left, 1 in
    // the middle, -3 at the lower right.
    return std::abs(x) + std::abs(y) > 2 || std::max(std::abs(x), std::abs(y)) > 1 ? 0 : 1 - 2.0 * (x + y);
}

uint8_t Tone(ramp_t ramp, double level)
{
    return tone_t{ramp, level}.Colour();
}

// Blocks in courses, each course set off from the last by `stagger`.
uint8_t Masonry(int x, int y, int width, int height, int stagger, ramp_t ramp, double level)
{
    // Wrapping keeps a block whole across the tile's edge. In the second course of the ashlar, x =
    // 48 to 63 and x = 0 to 15 are both block 0, and so get the same shade below.
    const int along = (x + y / height * stagger) % TILE;
    const double block = 0.9 * Scatter(along / width, y / height, ramp);
    return Tone(ramp, level + block + Bevel(along % width, y % height, width, height) + Wear(x, y, ramp));
}

uint8_t Ashlar(int x, int y)
{
    return Masonry(x, y, 32, 16, 16, SAND, 10.5);
}

uint8_t Brick(int x, int y)
{
    // The mortar takes the last row of the course, where the bevel's dark lower edge would be.
    return y % 8 == 7 ? Tone(STONE, 5 + Wear(x, y, 1)) : Masonry(x, y, 16, 8, 8, CLAY, 8);
}

uint8_t Slate(int x, int y)
{
    return Masonry(x, y, 32, 16, 16, STEEL, 8);
}

uint8_t Flags(int x, int y)
{
    return Masonry(x, y, 32, 32, 16, STONE, 9.7);
}

uint8_t Plinth(int x, int y)
{
    return Masonry(x, y, 64, 32, 32, STONE, 7.5);
}

uint8_t Glazed(int x, int y)
{
    return Masonry(x, y, 16, 16, 0, TEAL, 8);
}

// Pale slabs with a green lozenge at each corner.
uint8_t Inlay(int x, int y)
{
    // Adding the distances to the nearest slab edges gives diagonal outlines, so the quarters in
    // four neighbouring slabs make one lozenge. The outermost step, 6, is its dark rim.
    const int from_corner = std::min(x % 32, 31 - x % 32) + std::min(y % 32, 31 - y % 32);
    if (from_corner < 7)
        return Tone(TEAL, (from_corner == 6 ? 3 : 7) + Wear(x, y, 2));
    return Masonry(x, y, 32, 32, 0, STONE, 10.5);
}

uint8_t Fluted(int x, int y)
{
    constexpr double FLUTE[] = {1.2, 0.8, -1.8, -1.4, -0.8, -0.3, 0.2, 0.8};
    return Tone(SAND, 11 + FLUTE[x % 8] + 0.7 * Wear(x, y, 3) - (y == TILE - 1 ? 2 : 0));
}

double WoodGrain(int x, int y)
{
    // Blots of 32 by 2 stretch the grain along x; a caller that wants it upright swaps x and y.
    return 0.9 * Blots(x, y, 32, 2, 4) + 0.3 * Scatter(x, y, 4);
}

uint8_t Timber(int x, int y)
{
    return Tone(EARTH, 7 + WoodGrain(x, y) + 0.6 * Blots(x, y, 16, 16, 5));
}

uint8_t Planks(int x, int y)
{
    // A row of planks has one joint in 64 texels, and each row moves it by 24: to x = 63 in the
    // first, x = 39 in the second.
    const int along = (x + y / 16 * 24) % TILE;
    return Tone(EARTH, 9 + WoodGrain(x, y) + Scatter(0, y / 16, 6) + Bevel(along, y % 16, TILE, 16));
}

uint8_t Crate(int x, int y)
{
    const int from_side = std::min(x, TILE - 1 - x);
    const int from_end = std::min(y, TILE - 1 - y);
    // Both distances must be small, which leaves a steel plate on each corner with its rivet 4
    // texels in from both edges.
    if (std::max(from_side, from_end) < 10)
        return Tone(STEEL, 7 + Rivet(from_side - 4, from_end - 4) + Wear(x, y, 7));
    // Negative on the frame, 8 wide, and on the diagonal brace. The next two texels, 0 and 1,
    // become the shadow that these cast on the boards.
    const int batten = std::min({from_side - 8, from_end - 8, std::abs(x - y) - 6});
    if (batten < 0)
        return Tone(EARTH, 12 + (from_side < 8 ? WoodGrain(y, x) : WoodGrain(x, y)));
    return Tone(EARTH, 9.5 + WoodGrain(x, y) - (batten < 2 || y % 12 == 8 ? 3.5 : 0));
}

double Plating(int x, int y, int width, int height)
{
    // The rivets sit in a row 4 texels below the panel's upper edge, one in every 8.
    return Bevel(x % width, y % height, width, height) + Rivet(x % 8 - 3, y % height - 4);
}

uint8_t Plate(int x, int y)
{
    const bool rusty = Blots(x, y, 8, 32, 8) + 0.4 * Wear(x, y, 9) > 0.85;
    return Tone(rusty ? EARTH : STEEL, 8 + Plating(x, y, 64, 32) + 0.7 * Wear(x, y, 8));
}

uint8_t Copper(int x, int y)
{
    const double patina = Blots(x, y, 4, 32, 10) + 0.5 * Wear(x, y, 11);
    // One number does both: more patina darkens the green, and past 0.8 the colour changes to
    // clay.
    return Tone(patina > 0.8 ? CLAY : TEAL, 8 - patina + Plating(x, y, 32, 32));
}

uint8_t Brass(int x, int y)
{
    // The profile of the moulding from top to bottom, one entry for each of the texture's 16 rows.
    constexpr double MOULDING[] = {3, 1, -2, 0, 0.5, 1, 1, 0.5, 0, 0, -0.5, -1, -2.5, 1.5, 0, -4};
    return Tone(BRASS, 9.5 + MOULDING[y % 16] + Rivet(x % 16 - 8, y % 16 - 7) + 0.6 * Wear(x, y, 12));
}

// A brass zigzag on verdigris.
uint8_t Frieze(int x, int y)
{
    const int row = y % 16;
    if (row < 2 || row > 13)
        return Tone(BRASS, row % 14 == 0 ? 12 : 7);
    // The zigzag's upper line runs from row 3 at x = 8 down to row 11 at x = 0. The row beneath it
    // is drawn two shades darker.
    const int off_line = row - 3 - std::abs(x % 16 - 8);
    return off_line == 0 || off_line == 1 ? Tone(BRASS, 12 - 2 * off_line) : Tone(TEAL, 6 + Wear(x, y, 13));
}

uint8_t Tread(int x, int y)
{
    // Neighbouring squares of 8 texels lean opposite ways. A rib is four texels long, lit where
    // `lean` is 0 and shaded where it is -1.
    const int lean = (x / 8 + y / 8) % 2 == 0 ? x % 8 - y % 8 : x % 8 + y % 8 - 7;
    const bool on_rib = x % 8 > 1 && x % 8 < 6 && (lean == 0 || lean == -1);
    return Tone(STEEL, 7.5 + (on_rib ? 2 + 4 * lean : 0) + Bevel(x, y, TILE, TILE) + 0.7 * Wear(x, y, 14));
}

uint8_t Hazard(int x, int y)
{
    return (x + y) % 16 < 8 ? Tone(BRASS, 12 + Wear(x, y, 15)) : Tone(STEEL, 3 + Wear(x, y, 15));
}

// Green panels around a brass wheel, for a door 128 square.
uint8_t Door(int x, int y)
{
    // The middle of 128 texels lies between 63 and 64.
    const double radius = std::hypot(x - 63.5, y - 63.5);
    const double wear = Wear(x % TILE, y % TILE, 16);
    const bool spoke = std::min(std::abs(x - 63.5), std::abs(y - 63.5)) < 2;
    // The rim, the hub and the four spokes; what is left inside the radius of 30 is dark steel.
    // The last term lights the wheel from above, by 1.5 shades at y = 34.
    if (radius < 30 && (radius > 24 || radius < 7 || spoke))
        return Tone(BRASS, 11 + wear - (radius > 28.5 ? 4 : 0) - (y - 64) / 20.0);
    if (radius < 30)
        return Tone(STEEL, 4 + wear);
    // Two rows of panels, 56 high, fill the 112 above the hazard strip.
    return y >= 112 ? Hazard(x % TILE, y % TILE) : Tone(TEAL, 8 + Plating(x, y, 32, 56) + wear);
}

// Panes of 16 texels that shine by themselves.
uint8_t Panes(int x, int y, ramp_t glow)
{
    const double from_middle = std::hypot(x % 16 - 7.5, y % 16 - 7.5);
    // The remainder by 15 is 0 for texels 0 and 15 alone, which frames each pane in brass.
    return x % 16 % 15 == 0 || y % 16 % 15 == 0 ? Tone(BRASS, 7) : Tone(glow, 16 - 0.6 * from_middle);
}

uint8_t Lamp(int x, int y)
{
    return Panes(x, y, FLAME);
}

uint8_t ColdLamp(int x, int y)
{
    return Panes(x, y, GLOW);
}

// Bright where two sets of blots cancel, which draws a net of winding lines.
double Veins(int x, int y, int seed)
{
    // From 1 where the sum is 0 down to 0 where it is 0.4 or more either way. `seed` + 1 is used
    // up as well, so callers go on from `seed` + 2.
    return 1 - std::min(1.0, 2.5 * std::abs(Blots(x, y, 16, 16, seed) + 0.4 * Blots(x, y, 8, 8, seed + 1)));
}

uint8_t Water(int x, int y)
{
    // Squaring thins the veins: one of 0.5 adds 0.75 of a shade instead of 1.5.
    return Tone(SEA, 7 + 3 * Veins(x, y, 17) * Veins(x, y, 17) + Blots(x, y, 32, 32, 19));
}

uint8_t Melt(int x, int y)
{
    return Tone(FLAME, 4 + 7 * Veins(x, y, 20) + 2 * Wear(x, y, 22));
}

uint8_t Shimmer(int x, int y)
{
    return Tone(GLOW, 3 + 9 * Veins(x, y, 23) + Wear(x, y, 25));
}

// Flames behind bars.
uint8_t Furnace(int x, int y, int frame)
{
    // The frame and the bars do not depend on `frame`, so they stand still while the flames move.
    if (std::min({x, y, TILE - 1 - x, TILE - 1 - y}) < 5)
        return Tone(STEEL, 6 + Bevel(x, y, TILE, TILE) + Wear(x, y, 26));
    if (x % 12 == 1 || x % 12 == 2)
        return Tone(STEEL, x % 12 == 1 ? 5 : 2);
    // Each frame lifts the flames by 16 texels. Four make up a whole tile, so the last leads into
    // the first without a jump.
    const int risen = y + frame * TILE / ANIMATION_FRAMES;
    // The level grows with y, so the fire is hottest at the bottom and fades to dark at the top.
    return Tone(FLAME, y / 4.5 - 1 + 4 * Blots(x, risen, 8, 16, 27) + 2 * Blots(x, risen, 4, 8, 28));
}

// Clouds on the left, which drift across the right half and are clear where their colour is 0.
uint8_t Sky(int x, int y)
{
    constexpr int LAYER = 128;
    const auto billows = [&](int seed) {
        // The period is half the picture's width, so that each half tiles by itself.
        return Blots(x, y, 32, 32, seed, LAYER) + 0.5 * Blots(x, y, 16, 16, seed, LAYER) +
               0.25 * Blots(x, y, 8, 8, seed, LAYER) + 0.12 * Blots(x, y, 4, 4, seed, LAYER);
    };
    if (x >= LAYER)
        return Tone(SKY, 9.5 + 1.1 * billows(29) + 0.3 * Scatter(x, y, 29));
    const double cloud = billows(30) - 0.15;
    // At 0.45 the sky ramp has reached 15.1 and the sand ramp takes over at 15.4, so the shade
    // hardly jumps as the colour changes. Denser cloud then darkens again.
    return cloud < 0 ? BLACK : cloud < 0.45 ? Tone(SKY, 11.5 + 8 * cloud) : Tone(SAND, 15.4 - 2 * (cloud - 0.45));
}

struct recipe_t {
    const char* name;
    uint8_t (*colour)(int x, int y);
    int width = TILE;
    int height = TILE;
};

// The names are what paints and finishes refer to. A size other than 64 square has to be given
// here, since the drawing functions do not know it.
constexpr recipe_t RECIPES[] = {
    {"ashlar", Ashlar},       {"brick", Brick},           {"slate", Slate},
    {"flags", Flags},         {"plinth", Plinth},         {"glazed", Glazed},
    {"inlay", Inlay},         {"fluted", Fluted},         {"timber", Timber},
    {"planks", Planks},       {"crate", Crate},           {"plate", Plate},
    {"copper", Copper},       {"brass", Brass, TILE, 16}, {"frieze", Frieze, TILE, 16},
    {"tread", Tread},         {"hazard", Hazard},         {"lamp", Lamp, 16, 16},
    {"door", Door, 128, 128}, {"*water", Water},          {"coldlamp", ColdLamp, 16, 16},
    {"*melt", Melt},          {"*shimmer", Shimmer},      {"sky", Sky, 256, 128},
};

assets::image_t Draw(int width, int height, const auto& colour)
{
    assets::image_t image(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            image.At(x, y) = colour(x, y);
    return image;
}

} // namespace

std::map<std::string, assets::image_t> Textures()
{
    std::map<std::string, assets::image_t> textures;
    for (const recipe_t& recipe : RECIPES)
        textures[recipe.name] = Draw(recipe.width, recipe.height, recipe.colour);
    // The frames differ in the digit after the plus sign; the furnace fitting names the one with
    // 0.
    for (int frame = 0; frame < ANIMATION_FRAMES; frame++)
        textures['+' + std::to_string(frame) + "furnace"] =
            Draw(TILE, TILE, [frame](int x, int y) { return Furnace(x, y, frame); });
    return textures;
}

} // namespace sample::levels
