// Doing harm, for players and wardens alike.

#pragma once

#include "sample/game/common.h"

namespace sample::game {

// Whatever has `take_damage` set has both. They run with the victim as `self`, and take the attacker.
inline const field_t<fn_t> pain_function{"pain_function"};
inline const field_t<fn_t> death_function{"death_function"};

inline const field_t<num_t> reload_time{"reload_time"}; // no shot before then

// (victim, what struck it, who is to blame, amount)
extern const function_t<void(ent_t, ent_t, ent_t, num_t)> Damage;

// `self` throws an ember, which bursts on whatever it meets. (velocity, damage at the heart of the burst)
extern const function_t<void(vec_t, num_t)> ThrowEmber;

// Where the shots of `self` start.
vec_t Muzzle();

} // namespace sample::game
