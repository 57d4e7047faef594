// Entities as clients learn of them: a baseline at the sign-on, and in every frame what differs from it.

#pragma once

#include "core/message.h"
#include "vm/edict.h"

// What the sign-on tells of an entity, as a baseline or as scenery. Fatal unless the model is precached.
baseline_t SV_SpawnState(const edict_t& ent, const char* model, int colormap);
void SV_WriteSpawnState(sizebuf_t& message, const baseline_t& state);

// Takes every entity's baseline, and adds it to `sv.signon` while there is room.
void SV_WriteBaselines();

// An update for the player itself and for each entity that it might see, as far as the message has room.
void SV_WriteVisibleEntities(const edict_t& player, sizebuf_t& message);
