// The table of known sounds, and precaching by name. Entries are added until the table is full; from then on a new
// name takes a spare entry, whose samples are freed first so that no block is found under the wrong name.

#include "audio/known_sounds.h"

#include <array>
#include <cstring>

#include "audio/samples.h"
#include "audio/sound.h"
#include "audio/state.h"
#include "client/state.h"
#include "core/console.h"
#include "core/hooks.h"
#include "core/hunk.h"
#include "core/system.h"
#include "core/text.h"

namespace {

constexpr int MAX_KNOWN_SOUNDS = 512;

std::span<sfx_t> known_sfx;
int num_sfx;

sfx_t* FindKnown(const char* name)
{
    for (sfx_t& sfx : S_KnownSounds())
        if (std::strcmp(sfx.name, name) == 0)
            return &sfx;
    return nullptr;
}

// Which entries something may still point at: the level's precache list, or a channel, static and ambient ones
// included. The mixer only ever lets go of a channel's sound, so under the lock this stays true.
std::array<bool, MAX_KNOWN_SOUNDS> ReachableEntries()
{
    std::array<bool, MAX_KNOWN_SOUNDS> reachable{};
    const auto mark = [&](const sfx_t* sfx) {
        if (sfx)
            reachable[sfx - known_sfx.data()] = true;
    };
    for (const sfx_t* sfx : cl.sound_precache)
        mark(sfx);
    for (const sound_channel_t& channel : channels)
        mark(channel.sfx);
    return reachable;
}

// An entry that nothing reaches and the engine does not hold, for choice one whose samples are gone already: a block
// that the cache still keeps may serve a later level. Null when there is none.
sfx_t* SpareEntry()
{
    const std::array<bool, MAX_KNOWN_SOUNDS> reachable = ReachableEntries();
    sfx_t* spare = nullptr;
    for (int i = 0; i < MAX_KNOWN_SOUNDS; i++) {
        sfx_t& sfx = known_sfx[i];
        if (!reachable[i] && !sfx.held && (!spare || (spare->cache.data && !sfx.cache.data)))
            spare = &sfx;
    }
    return spare;
}

sfx_t* ReuseEntry(const char* name)
{
    const audio_lock_t lock;
    sfx_t* sfx = SpareEntry();
    if (!sfx)
        return nullptr;
    if (sfx->cache.data)
        Cache_Free(sfx->cache);
    *sfx = {};
    CopyText(sfx->name, name);
    return sfx;
}

} // namespace

void S_InitKnownSounds()
{
    known_sfx = Hunk_AllocArray<sfx_t>(MAX_KNOWN_SOUNDS, "sfx_t");
    num_sfx = 0;
}

std::span<sfx_t> S_KnownSounds()
{
    return known_sfx.first(num_sfx);
}

sfx_t* S_FindName(const char* name)
{
    if (!name)
        Sys_Error("S_FindName: NULL\n");
    if (std::strlen(name) >= MAX_SOUND_NAME)
        Sys_Error("Sound name too long: %s", name);

    if (sfx_t* known = FindKnown(name))
        return known;
    if (num_sfx == MAX_KNOWN_SOUNDS) {
        sfx_t* reused = ReuseEntry(name);
        if (!reused)
            Con_Printf("S_FindName: out of sfx_t\n");
        return reused;
    }
    sfx_t& sfx = known_sfx[num_sfx++];
    CopyText(sfx.name, name);
    return &sfx;
}

sfx_t* S_PrecacheSound(const char* name)
{
    if (!sound_started || nosound.value != 0)
        return nullptr;
    sfx_t* sfx = S_FindName(name);
    if (sfx && precache.value != 0)
        S_LoadSound(*sfx);
    return sfx;
}

sfx_t* S_PrecacheHeldSound(const char* name)
{
    sfx_t* sfx = S_PrecacheSound(name);
    if (sfx)
        sfx->held = true;
    return sfx;
}

// A name that is not known yet has nothing in the cache to touch.
void S_TouchSound(const char* name)
{
    if (!sound_started)
        return;
    if (sfx_t* sfx = FindKnown(name))
        Cache_Check(sfx->cache);
}
