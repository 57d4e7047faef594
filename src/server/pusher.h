// Doors and lifts, which the level does not stop and which shove or carry what is in their way.

#pragma once

#include "vm/edict.h"

void SV_Physics_pusher(edict_t& pusher);
