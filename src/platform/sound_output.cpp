// The sound output driver. SDL calls SNDDMA_FillAudio on a thread of its own, with its audio lock held; the main
// thread takes the same lock around whatever the mixer reads.

#include "platform/sound_output.h"

#include <SDL.h>

#include "audio/mixer.h"
#include "core/console.h"
#include "core/hooks.h"

dma_t* shm;

namespace {

// What the device is asked for.
constexpr int desired_speed = 11025;
constexpr int desired_bits = 16; // or 8
constexpr int DESIRED_CHANNELS = 2;
constexpr int DESIRED_FRAMES = 512; // 46 ms

constexpr int FORMAT_BITS_MASK = 0xFF; // an SDL format's low byte is its sample size

dma_t device;
bool snd_inited;

// SDL's lock is taken once, however deep the guards nest, so that one release frees it.
int lock_depth;
bool lock_held;

void ReleaseLock()
{
    if (lock_held)
        SDL_UnlockAudio();
    lock_held = false;
}

SDL_AudioSpec Request()
{
    SDL_AudioSpec request{};
    request.freq = desired_speed;
    request.format = desired_bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    request.channels = DESIRED_CHANNELS;
    request.samples = DESIRED_FRAMES;
    request.callback = SNDDMA_FillAudio;
    return request;
}

// Takes the device as it is when the mixer can write its format. Otherwise SDL converts from the one we asked for.
bool OpenDevice(SDL_AudioSpec& obtained)
{
    SDL_AudioSpec request = Request();
    if (SDL_OpenAudio(&request, &obtained) < 0)
        return false;
    if ((obtained.format == AUDIO_U8 || obtained.format == AUDIO_S16LSB) && obtained.channels == DESIRED_CHANNELS)
        return true;

    SDL_CloseAudio();
    obtained = request = Request();
    return SDL_OpenAudio(&request, nullptr) == 0;
}

} // namespace

bool SNDDMA_Init()
{
    if (desired_bits != 8 && desired_bits != 16) {
        Con_Printf("Unknown number of audio bits: %d\n", desired_bits);
        return false;
    }

    SDL_AudioSpec obtained{};
    snd_inited = OpenDevice(obtained);
    if (!snd_inited) {
        Con_Printf("Couldn't open SDL audio: %s\n", SDL_GetError());
        return false;
    }

    const audio_lock_t lock;
    device = {
        .channels = obtained.channels,
        .samples = obtained.samples * obtained.channels,
        .submission_chunk = 1,
        .samplebits = obtained.format & FORMAT_BITS_MASK,
        .speed = obtained.freq,
    };
    shm = &device;
    SDL_PauseAudio(0);
    return true;
}

void SNDDMA_Shutdown()
{
    if (!snd_inited)
        return;
    snd_inited = false;
    ReleaseLock(); // closing waits for the audio thread, which may be waiting for the lock
    SDL_CloseAudio();
}

int64_t SNDDMA_GetDMAPos()
{
    const audio_lock_t lock;
    return shm ? shm->samplepos : 0;
}

void SNDDMA_FillAudio(void* /*user_data*/, uint8_t* stream, int length)
{
    if (!shm)
        return;
    shm->buffer = stream;
    shm->samplepos += length / (shm->samplebits / 8 * shm->channels);
    S_PaintChannels(shm->samplepos);
}

void SNDDMA_Lock()
{
    if (lock_depth++ == 0 && snd_inited) {
        SDL_LockAudio();
        lock_held = true;
    }
}

void SNDDMA_Unlock()
{
    if (--lock_depth == 0)
        ReleaseLock();
}
