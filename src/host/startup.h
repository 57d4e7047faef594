// Starting the engine.

#pragma once

#include "core/host_state.h"

// Starts every module, and queues "kelvo.rc" for the first frame.
void Host_Init(const hostparms_t& parms);

// Frees all that belongs to a level, back to where the hunk stood after start-up.
void Host_ClearMemory();
