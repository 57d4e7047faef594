// The two figures that walk. Both stand on z = -24, and the game logic knows their frames by number.

#pragma once

#include "sample/art/figure.h"

namespace sample {

// The player, in a brass helmet. Frames: 0 stand, 1-4 run, 5 shoot, 6 pain, 7-10 die.
figure_t DiverFigure();

// A furnace on legs. Frames: 0-1 stand, 2-7 walk, 8-11 attack, 12 pain, 13-17 die.
figure_t WardenFigure();

} // namespace sample
