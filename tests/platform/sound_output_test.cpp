/*
 * Checks which sound formats the driver accepts as they are, and when it opens the device again. A
 * wrapper round SDL_OpenAudio counts the calls and overwrites the obtained format with `offered`,
 * so both globals must be set before SNDDMA_Init. The results are read from `shm`.
 */
#include <cstdlib>

#include <dlfcn.h>

#include <SDL.h>
#include <gmock/gmock.h>

#include "platform/sound_output.h"
#include "support/core.h"

namespace {

struct device_t {
    Uint16 format;
    int channels;
    int rate;
    int frames;
};

std::optional<device_t> offered; // what the device insists on, when it may choose
int opens;

} // namespace

// Stands between the driver and SDL, whose dummy device agrees to anything.
extern "C" int SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained)
{
    opens++;
    // RTLD_NEXT finds SDL's own function behind this one; a call by name would recurse without
    // end.
    const int result = reinterpret_cast<decltype(&SDL_OpenAudio)>(dlsym(RTLD_NEXT, "SDL_OpenAudio"))(desired, obtained);
    // Without `obtained`, SDL converts to the desired format by itself, so the device has no say.
    if (offered && obtained) {
        obtained->format = offered->format;
        obtained->channels = offered->channels;
        obtained->freq = offered->rate;
        obtained->samples = offered->frames;
    }
    return result;
}

TEST(SoundOutput, TakesADeviceThatTheMixerCanWriteAndHasSdlConvertForAnyOther)
{
    // `samples` counts both channels, so 940 frames make 1880. Big-endian, mono and six-channel
    // devices take a second open, which ends in the same 16 bits at 11025.
    const struct {
        device_t device;
        int opens, bits, speed, samples;
    } cases[] = {
        {{AUDIO_S16LSB, 2, 48000, 940}, 1, 16, 48000, 1880},  {{AUDIO_U8, 2, 8000, 256}, 1, 8, 8000, 512},
        {{AUDIO_S16MSB, 2, 44100, 1024}, 2, 16, 11025, 1024}, {{AUDIO_S16LSB, 1, 44100, 1024}, 2, 16, 11025, 1024},
        {{AUDIO_S16LSB, 6, 44100, 1024}, 2, 16, 11025, 1024},
    };
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const auto& expected : cases) {
        offered = expected.device;
        opens = 0;
        ASSERT_TRUE(SNDDMA_Init());
        SNDDMA_Shutdown();
        SNDDMA_Shutdown(); // a second time is harmless

        EXPECT_EQ(opens, expected.opens);
        EXPECT_EQ(shm->channels, 2);
        EXPECT_EQ(shm->samplebits, expected.bits);
        EXPECT_EQ(shm->speed, expected.speed);
        EXPECT_EQ(shm->samples, expected.samples);
    }
}

TEST(SoundOutput, AMissingDeviceIsReportedAndLeavesNoOutput)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // The folder does not exist, so the disk driver cannot create its file and the open fails.
    setenv("SDL_DISKAUDIOFILE", "/nonexistent/folder/mix.raw", 1);
    EXPECT_THAT(Printed([] { EXPECT_FALSE(SNDDMA_Init()); }), testing::HasSubstr("Couldn't open SDL audio: "));
    EXPECT_EQ(shm, nullptr);
    SNDDMA_FillAudio(nullptr, nullptr, 2048);
}
