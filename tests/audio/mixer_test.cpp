/*
 * Checks the mixer's output sample by sample. A test starts a sound on the rig, then calls Mix or
 * Callback, which stand for the audio device asking for a buffer, and compares what was written.
 * PlayUnscaled reuses one entity channel, so a new sound replaces the last instead of mixing with
 * it. Reloading an evicted sound is left to Update, on the main thread's side.
 */
#include <gmock/gmock.h>

#include "audio/mixer.h"
#include "audio/sound_rig.h"

using testing::Each;
using testing::ElementsAre;

TEST(Mixer, LoopsFromTheLoopStartInBuffersOfAnySize)
{
    SoundRig rig;
    sfx_t* loop = rig.Add("loop.wav", Ramp(100, 1, 20));

    // The second start is just short of where a 32-bit count of frames would wrap.
    for (const int64_t start : {int64_t{0}, int64_t{INT32_MAX} - 150}) {
        // Both counters move together, so that mixing goes on from this position. The 1084 frames
        // mixed below carry the second run past INT32_MAX.
        paintedtime = shm->samplepos = start;
        rig.PlayUnscaled(loop);
        int time = 0;
        for (const int frames : {512, 1, 441, 130})
            for (const int sample : rig.Mix(frames)) {
                // The ramp makes a sample equal to its index in the sound. Frame 99 gives 99,
                // frame 100 goes back to 20, and frame 180 does so again after the loop's 80
                // samples.
                ASSERT_EQ(sample, time < 100 ? time : 20 + (time - 100) % 80) << "frame " << time;
                time++;
            }
        EXPECT_EQ(SNDDMA_GetDMAPos(), start + time);
    }
}

TEST(Mixer, AOneShotEndsInThePieceAndFreesItsChannel)
{
    samples_t expected(128, 0);
    std::fill_n(expected.begin(), 50, 1000);

    // A negative loop start is no loop, and one at or past the end leaves nothing to loop.
    SoundRig rig;
    // The files get different names, because a known name would go on using the samples already
    // cached for it.
    for (const std::optional<int> loop_start : {std::optional<int>{}, {-7}, {50}, {80}}) {
        rig.PlayUnscaled(rig.Add("short" + std::to_string(loop_start.value_or(0)), Steady(50, 1000, loop_start)));
        EXPECT_EQ(rig.Mix(128), expected) << loop_start.value_or(0);
        EXPECT_EQ(channels[4].sfx, nullptr) << loop_start.value_or(0);
    }
}

TEST(Mixer, ScalesAndClips)
{
    // A 16-bit sample is multiplied by the volume and divided by 256: 2560 at 510 gives 5100,
    // while 20000 at 510 would give 39843 and is clipped. The last row has volumes far beyond the
    // integers, which must clip too instead of wrapping.
    const struct {
        int16_t level;
        int bits;
        float channel_volume;
        const char* master;
        int expected;
    } cases[] = {
        {-32768, 8, 1, "1", -128 * 248}, // 8-bit sounds have volumes in steps of 8
        {2560, 8, 2, "1", 10 * 248},     // and none above 255
        {2560, 16, 2, "1", 10 * 510},    {2560, 16, 1, "0.5", 10 * 255 / 2},       {20000, 16, 2, "1", 32767},
        {-20000, 16, 2, "1", -32768},    {32767, 16, 1e20f, "99999999999", 32767},
    };
    SoundRig rig;
    for (int number = 0; const auto& [level, bits, channel_volume, master, expected] : cases) {
        assets::wav_t wav = Steady(8, level);
        wav.bits = bits;
        rig.Run(std::string("volume ") + master);
        S_StartSound(PLAYER, 1, rig.Add(std::to_string(number++), wav), {}, channel_volume, 1);
        EXPECT_THAT(rig.Mix(8), Each(expected)) << "case " << number;
    }
}

TEST(Mixer, WritesUnsignedBytesForAn8BitDevice)
{
    SoundRig rig;
    sfx_t* sfx = rig.Add("ends.wav", assets::wav_t{.samples = {0, -32768, 32767}, .rate = OUTPUT_RATE});
    shm->samplebits = 8;

    rig.PlayUnscaled(sfx);
    // Silence is 128 on such a device. The fourth frame lies past the sound's three and must be
    // written as silence, not left as the buffer was.
    EXPECT_THAT(rig.Callback(8), ElementsAre(128, 128, 0, 0, 255, 255, 128, 128));

    shm->channels = 1;
    rig.PlayUnscaled(sfx);
    EXPECT_THAT(rig.Callback(4), ElementsAre(128, 0, 255, 128));
}

TEST(Mixer, AnEvictedLoopIsSilentUntilTheNextFrameLoadsIt)
{
    SoundRig rig;
    S_StaticSound(rig.Add("hum.wav", Steady(1000, 256, 0)), {}, 100, 64);
    EXPECT_THAT(rig.Mix(500), Each(100));

    rig.Run("flush");
    EXPECT_THAT(rig.Mix(100), Each(0));
    rig.Update();
    EXPECT_THAT(rig.Mix(100), Each(100));

    // The file has changed meanwhile, and ends before the channel's position.
    rig.Add("hum.wav", Steady(10, 512, 0));
    rig.Run("flush");
    rig.Update();
    // The new file gives 512 x 100 / 256 = 200. The channel had played at least 600 frames, so its
    // position has to be brought back into the 10 that now exist.
    EXPECT_THAT(rig.Mix(100), Each(200));

    rig.Add("hum.wav", assets::ToBytes("junk"));
    rig.Run("flush");
    // Two frames but one message: a sound that fails to load is not tried again in each frame.
    EXPECT_EQ(Said([&] { rig.Update(), rig.Update(); }), "Missing RIFF/WAVE chunks\n");
}
