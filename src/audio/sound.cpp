// The sound system's variables, start-up and shutdown.

#include "audio/sound.h"

#include <cstring>

#include "audio/commands.h"
#include "audio/known_sounds.h"
#include "audio/listener.h"
#include "audio/mixer.h"
#include "audio/state.h"
#include "core/arguments.h"
#include "core/console.h"
#include "core/hooks.h"
#include "core/host_state.h"
#include "core/hunk.h"
#include "platform/sound_output.h"

bool sound_started;

cvar_t nosound = {"nosound", "0"};
cvar_t volume = {"volume", "0.7", true};
cvar_t precache = {"precache", "1"};
cvar_t loadas8bit = {"loadas8bit", "1"};
cvar_t ambient_level = {"ambient_level", "0.3"};
cvar_t ambient_fade = {"ambient_fade", "100"};
cvar_t snd_show = {"snd_show", "0"};

namespace {

constexpr int SMALL_HEAP_BYTES = 8 * 1024 * 1024;
constexpr int SIMULATED_SPEED = 22050;
constexpr int SIMULATED_SAMPLES = 32768;

// Scripts and menus set these, but the sound system has no use for them.
cvar_t bgmvolume = {"bgmvolume", "1", true};
cvar_t bgmbuffer = {"bgmbuffer", "4096"};
cvar_t snd_noextraupdate = {"snd_noextraupdate", "0"};
cvar_t snd_mixahead = {"_snd_mixahead", "0.1", true};

bool simulated; // there is an output record, but no device and no mixing

void RegisterVariables()
{
    Cvar_RegisterVariables({&nosound, &volume, &precache, &loadas8bit, &bgmvolume, &bgmbuffer, &ambient_level,
                            &ambient_fade, &snd_noextraupdate, &snd_show, &snd_mixahead});
}

void SimulateDevice()
{
    shm = static_cast<dma_t*>(Hunk_AllocName(sizeof(dma_t), "shm"));
    *shm = {
        .channels = 2,
        .samples = SIMULATED_SAMPLES,
        .submission_chunk = 1,
        .samplebits = 16,
        .speed = SIMULATED_SPEED,
        .buffer = static_cast<uint8_t*>(Hunk_AllocName(SIMULATED_SAMPLES * sizeof(int16_t), "shmbuf")),
    };
}

} // namespace

void S_Init()
{
    Con_Printf("\nSound Initialization\n");
    if (COM_CheckParm("-nosound"))
        return;
    simulated = COM_CheckParm("-simsound") != 0;

    S_AddCommands();
    RegisterVariables();
    if (host_parms.memsize < SMALL_HEAP_BYTES) {
        Cvar_Set("loadas8bit", "1");
        Con_Printf("loading all sounds as 8bit\n");
    }

    SND_InitScaletable();
    S_InitKnownSounds();
    S_Startup();
    if (shm)
        Con_Printf("Sound sampling rate: %i\n", shm->speed);
    S_InitAmbience();
    S_StopAllSounds(true);
}

void S_Startup()
{
    if (simulated)
        SimulateDevice();
    sound_started = simulated || SNDDMA_Init();
    if (!sound_started)
        Con_Printf("S_Startup: SNDDMA_Init failed.\n");
}

void S_Shutdown()
{
    if (!sound_started)
        return;

    const audio_lock_t lock;
    shm = nullptr; // a callback that is already waiting for the lock will mix nothing
    sound_started = false;
    if (!simulated)
        SNDDMA_Shutdown();
}

// A real device's buffer belongs to the callback, which rewrites all of it every time.
void S_ClearBuffer()
{
    if (sound_started && simulated)
        std::memset(shm->buffer, 0, shm->samples * sizeof(int16_t));
}
