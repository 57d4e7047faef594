// What the model table and the three loaders share. Nothing outside model/ includes this.

#pragma once

#include "core/byte_reader.h"
#include "core/hunk.h"
#include "model/model.h"

extern model_t* loadmodel; // the model being loaded
extern char loadname[32];  // its file's base name, which labels its memory

// The slot of that name; a new one needs loading.
model_t& Mod_FindSlot(const char* name);

// Gives up what a slot holds in the cache, and zeroes all of it but its name.
void Mod_EmptySlot(model_t& model);

// Each fills an empty slot from a whole file.
void Mod_LoadBrushModel(model_t& model, byte_reader_t file);
void Mod_LoadAliasModel(model_t& model, byte_reader_t file);
void Mod_LoadSpriteModel(model_t& model, byte_reader_t file);

// A fatal error in loadmodel's file, for the messages that do not name it: the line before them does.
[[noreturn]] void Mod_Refuse(const char* format, ...) PRINTF_LIKE(1);

// Reads the magic and the version of a mesh or a sprite. Another version is fatal.
void Mod_ExpectVersion(byte_reader_t& file, int version);

// The size of a group of skins or frames, and the time at which one of its members ends. Both must be above 0.
int Mod_ReadGroupSize(byte_reader_t& file);
float Mod_ReadInterval(byte_reader_t& file, const char* loader_name);

// A copy on the hunk, or null for no bytes.
const uint8_t* Mod_KeepBytes(std::span<const uint8_t> bytes);
