// Between levels: the tally, which every player watches until one of them presses a button.

#pragma once

#include "sample/game/common.h"

namespace sample::game {

inline const global_t<num_t> tally_time{"tally_time"}; // when it began; 0 while the level is being played

// Every frame of the tally, for the player in `self`.
extern const function_t<void()> WatchTally;

// Puts an entity at a marker, facing as the marker does.
extern const function_t<void(ent_t, ent_t)> PlaceAt;

} // namespace sample::game
