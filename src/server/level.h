// Starting a level, and the lists of the models and sounds that it uses.

#pragma once

#include <optional>
#include <span>

void SV_Init();

// Ends the running level and starts "maps/<name>.bsp". Connected clients stay, and sign on again. When the level
// cannot be loaded this says so and leaves `sv.active` false; the slots are then the caller's to drop.
void SV_SpawnServer(const char* name);

// Before a level change: has the game program put what each player carries along into its slot.
void SV_SaveSpawnparms();

// The name's place in `sv.model_precache` or `sv.sound_precache`, by which messages refer to it.
std::optional<int> SV_FindPrecached(std::span<const char* const> list, const char* name);

// The place of a name in the model precache: 0 for none, fatal when it is not there.
int SV_ModelIndex(const char* name);
