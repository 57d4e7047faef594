// Starting a level.

#pragma once

void SV_Init();

// Ends the running level and starts "maps/<name>.bsp". Connected clients stay, and sign on again. When the level
// cannot be loaded this says so and leaves `sv.active` false; the slots are then the caller's to drop.
void SV_SpawnServer(const char* name);

// Before a level change: has the game program put what each player carries along into its slot.
void SV_SaveSpawnparms();

// The place of a name in the model precache: 0 for none, fatal when it is not there.
int SV_ModelIndex(const char* name);
