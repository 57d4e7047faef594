// Loads a sound into the cache, converted to the output's rate by picking samples, without filtering.

#include "audio/samples.h"

#include <algorithm>

#include "audio/known_sounds.h"
#include "audio/state.h"
#include "audio/wav.h"
#include "core/cache.h"
#include "core/console.h"
#include "core/files.h"
#include "core/fixed.h"
#include "core/hooks.h"
#include "core/text.h"
#include "platform/sound_output.h"

namespace {

constexpr int STEP_FRACTION_BITS = 8;
constexpr int LONGEST_SOUND = 1 << 29; // frames; a block of that many still has a size that an int holds
constexpr int SMALL_FILE_BYTES = 1024; // are read on the stack

int8_t ToSigned(uint8_t sample)
{
    return static_cast<int8_t>(sample - 128);
}

// Scaled to 16 bits, whatever the file's width.
int SourceSample(const wav_t& wav, size_t index)
{
    if (wav.width == 1)
        return ToSigned(wav.data[index]) * 256;
    return static_cast<int16_t>(wav.data[2 * index] | wav.data[2 * index + 1] << 8);
}

// `stepscale` is the source's frames per output frame.
template <typename sample_t>
void Resample(const wav_t& wav, float stepscale, std::span<sample_t> output)
{
    constexpr int DROPPED_BITS = 16 - 8 * sizeof(sample_t);
    const int fracstep = ToFixed<STEP_FRACTION_BITS>(stepscale);
    int64_t samplefrac = 0;
    for (sample_t& sample : output) {
        // The output's length was rounded as a float, so the last step may land past the source's end.
        const int64_t source = std::min<int64_t>(samplefrac >> STEP_FRACTION_BITS, wav.samples - 1);
        sample = static_cast<sample_t>(SourceSample(wav, source) >> DROPPED_BITS);
        samplefrac += fracstep;
    }
}

// Whether the mixer can play the file: mono, at a rate above 0, of 8 or 16 bits. Other channels are refused without
// a message.
bool IsPlayable(const char* name, const wav_t& wav)
{
    if (wav.channels != 1)
        return false;
    if (wav.rate <= 0) {
        Con_Printf("Sound %s has a bad sample rate\n", name);
        return false;
    }
    if (wav.bits != 8 && wav.bits != 16) {
        Con_Printf("Sound %s is neither 8-bit nor 16-bit\n", name);
        return false;
    }
    return true;
}

sfx_samples_t* CacheSamples(sfx_t& sfx, const wav_t& wav)
{
    const float stepscale = static_cast<float>(wav.rate) / shm->speed;
    const int length = ToInt(wav.samples / stepscale);
    const int width = loadas8bit.value != 0 ? 1 : wav.width;
    // The cache cannot refuse a block, only fail for good, so a sound larger than all of its room is turned away here.
    const int64_t bytes = sizeof(sfx_samples_t) + int64_t{length} * width;
    if (length > LONGEST_SOUND || bytes > Cache_LargestAlloc()) {
        Con_Printf("Sound %s is too long\n", sfx.name);
        return nullptr;
    }

    auto* samples = static_cast<sfx_samples_t*>(Cache_Alloc(sfx.cache, bytes, sfx.name));
    *samples = {
        .length = length,
        .loop_start = wav.loop_start == NO_LOOP ? NO_LOOP : ToInt(wav.loop_start / stepscale),
        .speed = shm->speed,
        .width = width,
    };
    if (wav.width == 1 && wav.rate == shm->speed) // the usual file, which needs only its sign changed
        std::ranges::transform(wav.data.first(std::min(length, wav.samples)), samples->Data<int8_t>(), ToSigned);
    else if (width == 1)
        Resample(wav, stepscale, std::span(samples->Data<int8_t>(), length));
    else
        Resample(wav, stepscale, std::span(samples->Data<int16_t>(), length));
    return samples;
}

} // namespace

sfx_samples_t* S_LoadSound(sfx_t& sfx)
{
    const audio_lock_t lock;
    if (void* cached = Cache_Check(sfx.cache))
        return static_cast<sfx_samples_t*>(cached);

    char path[sizeof("sound/") + MAX_SOUND_NAME];
    FormatText(path, "sound/%s", sfx.name);
    uint8_t small_file[SMALL_FILE_BYTES];
    const loaded_file_t file = COM_LoadStackFileIfRoom(path, small_file); // a long sound may be larger than the heap
    if (!file) {
        Con_Printf("Couldn't load %s\n", path);
        return nullptr;
    }

    const auto wav = S_ParseWav(sfx.name, *file);
    return wav && IsPlayable(sfx.name, *wav) ? CacheSamples(sfx, *wav) : nullptr;
}
