// Entities and globals as text: blocks of quoted keys and values in braces, as levels and saved games hold them.

#pragma once

#include "core/file_writer.h"
#include "vm/edict.h"

// Spawns a level's entities from its entity text.
void ED_LoadFromFile(const char* text);

// Each reads one block, from just after its opening brace, and returns the position after its closing brace.
// A brace inside quotes is data. An entity is marked in use, or free and unlinked when its block is empty.
const char* ED_ParseEdict(const char* text, edict_t& ent);
const char* ED_ParseGlobals(const char* text);

void ED_Write(file_writer_t& file, const edict_t& ent);
void ED_WriteGlobals(file_writer_t& file);
