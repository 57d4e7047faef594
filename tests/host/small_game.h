// A game with next to no rules, for testing the host around it: one room, a player who stands in it, and a viewthing.

#pragma once

#include <functional>

#include "assets/program.h"
#include "support/game_data.h"

// The level is "room". Its "broken" twin has an entity whose spawn function fails, its "chatty" one an entity that
// lists all entities ten thousand times as it spawns. "impulse 1" is a program error, so many calls deep that the
// disconnect function can only run once the stacks have been emptied.
GameData SmallGame();

// Has the player enter with 100 health, standing on a floor at height 0, and then run `then`.
void EnterStanding(
    assets::program_t& program, const std::function<void()>& then = [] {});
