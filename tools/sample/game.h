// The sample's game logic, as the file progs.dat. Its source is in game/, written for the assembler of
// assets/program.h.

#pragma once

#include "assets/bytes.h"

namespace sample {

assets::bytes_t GameProgram();

} // namespace sample
