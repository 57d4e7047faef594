// The game program, progs.dat. It is loaded onto the hunk at every level start.

#pragma once

#include <cstdint>

#include "vm/system_vars.h"

extern uint16_t pr_crc; // of the file as it was read

// Registers the console commands that inspect the program, and the variables that exist for its use.
void PR_Init();

// Fatal when the file is missing or unusable. Sets `pr_global_struct` and `pr_edict_size`; the caller then allocates
// the entity records.
void PR_LoadProgs();
