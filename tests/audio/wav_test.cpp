#include <gmock/gmock.h>

#include "audio/samples.h"
#include "audio/sound_rig.h"
#include "audio/wav.h"

using assets::bytes_t;

namespace {

// Offsets in a file of the writer's.
constexpr int RIFF_LENGTH = 4, FORM_TYPE = 8, FORMAT_TAG = 12, FORMAT_LENGTH = 16, FORMAT = 20, CHANNELS = 22;
constexpr int RATE = 24, BITS = 34, SECOND_CHUNK = 36;

bytes_t Patched(bytes_t file, int offset, int value, int width = 4)
{
    for (int i = 0; i < width; i++)
        file.at(offset + i) = static_cast<uint8_t>(value >> 8 * i);
    return file;
}

bytes_t Looped(int length, int start, std::optional<int> loop_length = {})
{
    assets::wav_t wav = Ramp(length, 1, start);
    wav.loop_length = loop_length;
    return assets::Wav(wav);
}

bytes_t Cut(bytes_t file, int lost_bytes)
{
    return {file.begin(), file.end() - lost_bytes};
}

samples_t Values(sfx_samples_t* samples)
{
    if (samples->width == 1)
        return {samples->Data<int8_t>(), samples->Data<int8_t>() + samples->length};
    return {samples->Data<int16_t>(), samples->Data<int16_t>() + samples->length};
}

} // namespace

TEST(Wav, IsConvertedToTheOutputRateAndTheWantedWidth)
{
    const struct {
        int rate, bits;
        bool as_8bit;
        samples_t expected;
        int loop_start;
    } cases[] = {
        {22050, 16, false, {300, -300, 32767, -32768}, 2},
        {22050, 8, false, {1, -2, 127, -128}, 2},
        {44100, 16, true, {1, 127}, 1},
        {11025, 16, false, {300, 300, -300, -300, 32767, 32767, -32768, -32768}, 4},
    };
    SoundRig rig;
    for (int number = 0; const auto& [rate, bits, as_8bit, expected, loop_start] : cases) {
        rig.Run(as_8bit ? "loadas8bit 1" : "loadas8bit 0");
        const assets::wav_t wav{.samples = {300, -300, 32767, -32768}, .rate = rate, .bits = bits, .loop_start = 2};
        sfx_samples_t* samples = S_LoadSound(*rig.Add(std::to_string(number++), wav));
        EXPECT_EQ(Values(samples), expected) << "case " << number;
        EXPECT_EQ(samples->loop_start, loop_start) << "case " << number;
    }
}

TEST(Wav, TheLoopAndTheLengthStayInsideWhatTheFileHolds)
{
    bytes_t odd_chunk = assets::Wav(Ramp(10));
    odd_chunk.insert(odd_chunk.begin() + SECOND_CHUNK, {'n', 'o', 't', 'e', 3, 0, 0, 0, 1, 2, 3, 0});

    const struct {
        const char* name;
        bytes_t file;
        int length, loop_start;
    } cases[] = {
        {"cue", Looped(2000, 1000), 2000, 1000},
        {"marked", Looped(2000, 1000, 500), 1500, 1000},
        {"late_start", Looped(2000, 2000, 500), 2000, NO_LOOP},
        {"negative_start", Looped(2000, -7), 2000, NO_LOOP},
        {"negative_length", Looped(2000, 1000, INT32_MIN), 2000, 1000},
        {"cut", Cut(assets::Wav(Ramp(2000)), 1001), 1499, NO_LOOP},
        {"cut_in_loop", Cut(Looped(2000, 1000, 1000), 1000), 1500, 1000},
        {"odd_chunk", Patched(odd_chunk, RIFF_LENGTH, INT32_MAX), 10, NO_LOOP},
    };
    SoundRig rig;
    for (const auto& [name, file, length, loop_start] : cases) {
        const sfx_samples_t* samples = S_LoadSound(*rig.Add(name, file));
        ASSERT_TRUE(samples) << name;
        EXPECT_EQ(samples->length, length) << name;
        EXPECT_EQ(samples->loop_start, loop_start) << name;
    }

    EXPECT_FATAL(S_LoadSound(*rig.Add("long", Looped(1400, 1000, 500))), "Sound long has a bad loop length");
    EXPECT_FATAL(S_LoadSound(*rig.Add("huge", Looped(1400, 1000, INT32_MAX))), "Sound huge has a bad loop length");
}

TEST(Wav, AFileThatCannotBePlayedGivesAMessageAndNoSound)
{
    const bytes_t good = assets::Wav(Steady(100'000, 1));
    const std::pair<bytes_t, const char*> cases[] = {
        {{}, "Missing RIFF/WAVE chunks\n"},
        {Patched(good, FORM_TYPE, 0), "Missing RIFF/WAVE chunks\n"},
        {Patched(good, FORMAT_TAG, 0), "Missing fmt chunk\n"},
        {Patched(good, FORMAT_LENGTH, -8), "Missing fmt chunk\n"},
        {Patched(good, FORMAT_LENGTH, 14), "Sound x has a short fmt chunk\n"},
        {Patched(good, FORMAT, 3, 2), "Microsoft PCM format only\n"},
        {Patched(good, CHANNELS, 2, 2), ""},
        {Patched(good, RATE, 0), "Sound x has a bad sample rate\n"},
        {Patched(good, RATE, 1), "Sound x is too long\n"},
        {Patched(good, BITS, 0, 2), "Sound x is neither 8-bit nor 16-bit\n"},
        {Patched(good, BITS, 24, 2), "Sound x is neither 8-bit nor 16-bit\n"},
        {Patched(good, SECOND_CHUNK, 0), "Missing data chunk\n"},
    };
    SoundRig rig;
    for (const auto& [file, message] : cases) {
        sfx_t* sfx = rig.Add("x", file);
        EXPECT_EQ(Said([&] { EXPECT_FALSE(S_LoadSound(*sfx)); }), message);
    }
    EXPECT_EQ(Said([&] { S_PrecacheSound("absent.wav"); }), "Couldn't load sound/absent.wav\n");
}

TEST(Wav, IsNotReadPastItsEndWhereverItIsCut)
{
    const bytes_t whole = Looped(8, 2, 4);
    for (int lost = 0; lost <= std::ssize(whole); lost++) {
        const bytes_t file = Cut(whole, lost); // a block of its own, so the address sanitizer sees an overrun
        const auto wav = S_ParseWav("x", file);
        ASSERT_EQ(wav.has_value(), lost <= 16);
        EXPECT_EQ(wav ? wav->samples : 0, std::clamp((16 - lost) / 2, 0, 6));
    }
}
