// The table of every sound that has been named since start-up. Its samples come and go with the cache. When the table
// is full, a new name takes the entry of one that nothing can reach any more.

#pragma once

#include <span>

#include "core/cache.h"

constexpr int MAX_SOUND_NAME = 128; // with the terminator

struct sfx_t {
    char name[MAX_SOUND_NAME]; // the path below "sound/"
    cache_handle_t cache;      // an sfx_samples_t
    bool held;                 // the engine keeps a pointer to it for the whole run, so it is never reused
};

void S_InitKnownSounds();
std::span<sfx_t> S_KnownSounds();

// Returns the entry with exactly that name, adding it when it is new. Null, after a message, when every entry is
// still in use: held, named by the current level, or played by a channel.
sfx_t* S_FindName(const char* name);
