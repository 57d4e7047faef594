// The table of every sound that has been named since start-up. Entries are never removed; their samples come and go
// with the cache.

#pragma once

#include <span>

#include "core/cache.h"

constexpr int MAX_SOUND_NAME = 128; // with the terminator

struct sfx_t {
    char name[MAX_SOUND_NAME]; // the path below "sound/"
    cache_handle_t cache;      // an sfx_samples_t
};

void S_InitKnownSounds();
std::span<sfx_t> S_KnownSounds();

// Returns the entry with exactly that name, adding it when it is new.
sfx_t* S_FindName(const char* name);
