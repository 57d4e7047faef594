// The sound system's console commands: "play", "playvol", "stopsound", "soundlist" and "soundinfo".

#include "audio/commands.h"

#include <cinttypes>
#include <cstring>

#include "audio/known_sounds.h"
#include "audio/listener.h"
#include "audio/samples.h"
#include "audio/sound.h"
#include "audio/state.h"
#include "core/command.h"
#include "core/console.h"
#include "core/hooks.h"
#include "core/text.h"
#include "platform/sound_output.h"

namespace {

// Each sound played from the console counts as an entity of its own.
int next_play_entity = 345;
int next_playvol_entity = 543;

// Entity channel 0 never replaces a sound by match, so the new one takes the dynamic channel
// nearest its end, sparing the player's. The origin is fixed at the start, so the sound fades as
// the listener walks away.
void PlayAtListener(const char* argument, int entnum, float fvol)
{
    char name[MAX_SOUND_NAME];
    // A dot anywhere in the argument keeps ".wav" off: "door" becomes "door.wav", "door.wav"
    // stays. Overlong names must stop here, since S_FindName treats them as a fatal error.
    if (!FormatText(name, "%s%s", argument, std::strchr(argument, '.') ? "" : ".wav")) {
        Con_Printf("Sound name too long: %s\n", argument);
        return;
    }
    S_StartSound(entnum, 0, S_PrecacheSound(name), listener_origin, fvol, 1);
}

void S_Play_f()
{
    for (int i = 1; i < Cmd_Argc(); i++)
        PlayAtListener(Cmd_Argv(i), next_play_entity++, 1);
}

void S_PlayVol_f()
{
    // Arguments go in pairs, a name and then its volume, where 1 is full.
    for (int i = 1; i < Cmd_Argc(); i += 2)
        PlayAtListener(Cmd_Argv(i), next_playvol_entity++, K_atof(Cmd_Argv(i + 1)));
}

void S_StopSound_f()
{
    // Static sounds go too, but S_Update sets the ambient ones again.
    S_StopAllSounds(true);
}

void S_SoundList_f()
{
    int total = 0;
    for (sfx_t& sfx : S_KnownSounds()) {
        // Evicted samples give null and are left out of the total.
        const auto* samples = static_cast<const sfx_samples_t*>(Cache_Check(sfx.cache));
        if (!samples)
            continue;
        // Bytes: 1000 mono frames of 16 bits make 1000 * 2 * 1 = 2000.
        const int size = samples->length * samples->width * (samples->stereo + 1);
        total += size;
        Con_Printf("%c(%2db) %6i : %s\n", samples->loop_start < 0 ? ' ' : 'L', samples->width * 8, size, sfx.name);
    }
    Con_Printf("Total resident: %i\n", total);
}

// Copies under the lock so the values belong together, and releases it before the slow printing.
// The caller has checked shm for null.
dma_t OutputSnapshot()
{
    const audio_lock_t lock;
    return *shm;
}

void S_SoundInfo_f()
{
    if (!shm) {
        Con_Printf("sound system not started\n");
        return;
    }
    const dma_t output = OutputSnapshot();
    // Prints 1 for two channels, 0 for mono.
    Con_Printf("%5d stereo\n", output.channels - 1);
    Con_Printf("%5d samples\n", output.samples);
    Con_Printf("%5" PRId64 " samplepos\n", output.samplepos);
    Con_Printf("%5d samplebits\n", output.samplebits);
    Con_Printf("%5d submission_chunk\n", output.submission_chunk);
    Con_Printf("%5d speed\n", output.speed);
    Con_Printf("0x%" PRIxPTR " dma buffer\n", reinterpret_cast<uintptr_t>(output.buffer));
    Con_Printf("%5d total_channels\n", total_channels);
}

} // namespace

void S_AddCommands()
{
    Cmd_AddCommands({
        {"play", S_Play_f},
        {"playvol", S_PlayVol_f},
        {"stopsound", S_StopSound_f},
        {"soundlist", S_SoundList_f},
        {"soundinfo", S_SoundInfo_f},
    });
}
