// The sample game's colours: sixteen ramps of sixteen shades, on the theme of a sandstone and brass foundry by the sea.
//
// The engine fixes what some ramps must be. It draws smoke from the greys, blood from the lower reds, explosions from
// the embers and lava from the flames; it swaps the teals and the embers of a player's skin for that player's colours;
// and it expects the ramps from 8 to 13 to be stored from light to dark.

#pragma once

#include <algorithm>

#include "assets/palette.h"

namespace sample {

enum ramp_t {
    GREY,   // black to white
    TEAL,   // verdigris; a player's shirt
    STEEL,  // cool blue-grey metal and slate
    MOSS,   // green
    RED,    // blood, warning paint
    SAND,   // pale warm stone
    EMBER,  // dark red through orange to yellow; a player's trousers
    EARTH,  // brown wood, leather and rust
    BRASS,  // yellow metal
    VIOLET, // dusk
    SKY,    // deep blue to pale
    CLAY,   // brick to pink, and skin
    STONE,  // warm grey
    SEA,    // blue-green water
    FLAME,  // shines by itself: red, orange, yellow
    GLOW,   // shines by itself: blue, cyan, white
};

constexpr int SHADES = 16;
constexpr uint8_t BLACK = 0;
constexpr uint8_t CLEAR = 255; // transparent in pictures and sprites
constexpr int FIRST_GLOWING = FLAME * SHADES;

// The palette index of a ramp's shade, from 0, the darkest, to 15. A level outside is held to the ramp.
// Shades 6 to 11 make a wall of middling brightness; shading only ever darkens.
constexpr uint8_t Shade(ramp_t ramp, int level)
{
    const int held = std::clamp(level, 0, ramp == GLOW ? SHADES - 2 : SHADES - 1);
    const bool light_first = ramp >= BRASS && ramp <= SEA;
    return static_cast<uint8_t>(ramp * SHADES + (light_first ? SHADES - 1 - held : held));
}

const assets::palette_t& GamePalette();

} // namespace sample
