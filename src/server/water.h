// Keeping an entity's `water_level` and `water_type` up to date. Slime and lava count as water.

#pragma once

#include "vm/edict.h"

// `water_level`
constexpr int WATER_NONE = 0;
constexpr int WATER_AT_FEET = 1;
constexpr int WATER_AT_WAIST = 2;
constexpr int WATER_AT_EYES = 3;

// For players, who wade. True when the water is deep enough to swim in.
bool SV_SampleWaterLevel(edict_t& ent);

// For others, who are in the water or out of it, and splash when that changes.
void SV_CheckWaterCrossing(edict_t& ent);
