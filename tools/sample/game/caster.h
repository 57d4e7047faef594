// The player's weapon. It runs on cells, and either throws embers or sends out a beam.

#pragma once

#include "sample/game/common.h"

namespace sample::game {

// Values of `weapon`: the item bits by which the status bar knows the two.
constexpr int EMBERS = 1 << 4;
constexpr int BEAMS = 1 << 6;

// Every frame, for a living player in `self`: obeys the buttons, and moves the weapon in view.
extern const function_t<void()> UseCaster;

} // namespace sample::game
