// The table of known sounds, and precaching by name.

#include "audio/known_sounds.h"

#include <cstring>

#include "audio/samples.h"
#include "audio/sound.h"
#include "audio/state.h"
#include "core/hunk.h"
#include "core/system.h"
#include "core/text.h"

namespace {

constexpr int MAX_KNOWN_SOUNDS = 512;

std::span<sfx_t> known_sfx;
int num_sfx;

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

    for (sfx_t& sfx : S_KnownSounds())
        if (std::strcmp(sfx.name, name) == 0)
            return &sfx;

    if (num_sfx == MAX_KNOWN_SOUNDS)
        Sys_Error("S_FindName: out of sfx_t");
    sfx_t& sfx = known_sfx[num_sfx++];
    CopyText(sfx.name, name);
    return &sfx;
}

sfx_t* S_PrecacheSound(const char* name)
{
    if (!sound_started || nosound.value != 0)
        return nullptr;
    sfx_t* sfx = S_FindName(name);
    if (precache.value != 0)
        S_LoadSound(*sfx);
    return sfx;
}

void S_TouchSound(const char* name)
{
    if (sound_started)
        Cache_Check(S_FindName(name)->cache);
}
