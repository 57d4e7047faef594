// A saved game's file. It is text: a header with one item on a line, then a block in braces for the program's globals
// and one for each entity.

#pragma once

#include <array>
#include <cstdio>

#include "core/file_writer.h"
#include "server/state.h"

// What must be known to start the saved game's level.
struct save_header_t {
    std::array<float, NUM_SPAWN_PARMS> spawn_parms;
    int skill;
    char level[sizeof sv.name];
    double time;
    long styles_position; // in the file
};

// Writes the running game. False when it holds something that could not be read back.
[[nodiscard]] bool Host_WriteSave(file_writer_t& file);

// Checks the whole header, and changes nothing. False, after a message, when it is damaged or of another version.
[[nodiscard]] bool Host_ReadSaveHeader(FILE* file, save_header_t& header);

// Puts the saved light styles, globals and entities in place of those of the level that has just been started.
void Host_ReadSaveBody(FILE* file, const save_header_t& header);
