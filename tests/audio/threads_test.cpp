// The mixer on SDL's real audio thread, against all that the main thread does to the channels and the cache. It finds
// most in the `tsan` preset.

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "audio/sound.h"
#include "audio/state.h"
#include "platform/sound_output.h"
#include "support/engine.h"

namespace {

constexpr int CALLBACK_FRAMES = 512;

// Lets a buffer be mixed before the main thread next takes the lock, which would put its unlocked writes in order.
void YieldToMixer()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
}

// Keeps the main thread busy with sounds until the audio thread has mixed some buffers.
void ChurnSounds(Engine& engine, const char* command)
{
    const int64_t until = SNDDMA_GetDMAPos() + 20 * CALLBACK_FRAMES;
    for (int entity = 100; SNDDMA_GetDMAPos() < until; entity++) {
        S_StartSound(entity, 1, S_PrecacheSound("misc/menu2.wav"), {}, 1, 0);
        YieldToMixer();
        S_StopSound(entity, 1);
        YieldToMixer();
        S_LocalSound("misc/menu1.wav");
        engine.Run(command);
        YieldToMixer();
    }
}

} // namespace

TEST(AudioThread, MixesThroughCacheFlushesAndLevelChanges)
{
    const TempDir output;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (output.Path() / "mix.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1); // milliseconds between buffers
    {
        Engine engine(GameData::Sample(), {"-minmemory"});
        ASSERT_TRUE(sound_started);
        for (const char* level : {"start", "works", "start", "works"}) {
            engine.Map(level);
            S_StaticSound(S_PrecacheSound("ambience/wind2.wav"), {}, 255, 0);
            for (const char* command :
                 {"flush", "play misc/talk; volume 0.9", "soundlist; soundinfo; flush", "stopsound"})
                ChurnSounds(engine, command);
        }
    }
    EXPECT_NE(output.Read("mix.raw").find_first_not_of('\0'), std::string::npos) << "nothing was heard";
}
