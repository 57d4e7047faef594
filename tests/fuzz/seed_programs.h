// Game programs for the fuzzer to start from.

#pragma once

#include "assets/bytes.h"

// Calls nearly every builtin, and has an entity of every kind of movement.
assets::bytes_t BusyProgram();
