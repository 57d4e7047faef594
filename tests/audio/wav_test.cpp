/*
 * Checks how sound files are parsed, converted and refused. The tests build a good file with the
 * writer, damage it with Patched or Cut, and hand it to S_LoadSound through the rig, or straight
 * to S_ParseWav. A fault ends in one of three ways: a shorter sound, no sound with or without a
 * message, or a fatal error when a labelled loop ends outside the data. The last tests fill the
 * heap to show that a sound without room is refused while others still play.
 */
#include <gmock/gmock.h>

#include "audio/samples.h"
#include "audio/sound_rig.h"
#include "audio/wav.h"
#include "core/hunk.h"

using assets::bytes_t;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// Offsets in a file of the writer's.
constexpr int RIFF_LENGTH = 4, FORM_TYPE = 8, FORMAT_TAG = 12, FORMAT_LENGTH = 16, FORMAT = 20, CHANNELS = 22;
// The fmt chunk's 16 bytes start at 20, so the next chunk starts at 36.
constexpr int RATE = 24, BITS = 34, SECOND_CHUNK = 36;

// Overwrites a little-endian field in a copy of the file. Two-byte fields need a width of 2: four
// bytes at CHANNELS would also wipe the lower half of the rate at 24.
bytes_t Patched(bytes_t file, int offset, int value, int width = 4)
{
    for (int i = 0; i < width; i++)
        file.at(offset + i) = static_cast<uint8_t>(value >> 8 * i);
    return file;
}

// Without a loop length the file has only a cue, which sets the loop's start. With one it also has
// the label that sets the sound's end.
bytes_t Looped(int length, int start, std::optional<int> loop_length = {})
{
    assets::wav_t wav = Ramp(length, 1, start);
    wav.loop_length = loop_length;
    return assets::Wav(wav);
}

// The copy is exactly as long as what is left. The writer puts the data chunk last, so a small cut
// takes samples and leaves the headers whole.
bytes_t Cut(bytes_t file, int lost_bytes)
{
    return {file.begin(), file.end() - lost_bytes};
}

// The sounds of the dynamic channels that play.
std::vector<std::string> PlayingNames()
{
    std::vector<std::string> names;
    for (int i = 4; i < 12; i++)
        if (channels[i].sfx)
            names.emplace_back(channels[i].sfx->name);
    return names;
}

samples_t Values(sfx_samples_t* samples)
{
    // The width is in bytes and follows loadas8bit at the time of loading, so the type has to be
    // chosen for each sound.
    if (samples->width == 1)
        return {samples->Data<int8_t>(), samples->Data<int8_t>() + samples->length};
    return {samples->Data<int16_t>(), samples->Data<int16_t>() + samples->length};
}

} // namespace

TEST(Wav, IsConvertedToTheOutputRateAndTheWantedWidth)
{
    // Narrowing keeps the high byte, so 300 becomes 1 and -300 becomes -2. Halving the rate keeps
    // samples 0 and 2, and doubling it plays each sample twice. The loop start of 2 moves along,
    // to 1 and to 4.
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

TEST(Wav, ACueStartsTheLoopAndAMarkedLabelEndsTheSound)
{
    bytes_t odd_chunk = assets::Wav(Ramp(10));
    // A chunk of odd length, 3, is followed by a padding byte that its length does not count. A
    // reader that forgets the padding would miss the data chunk behind it.
    odd_chunk.insert(odd_chunk.begin() + SECOND_CHUNK, {'n', 'o', 't', 'e', 3, 0, 0, 0, 1, 2, 3, 0});

    // The files hold 2000 frames unless cut. A labelled loop sets the length to its start plus its length.
    const struct {
        const char* name;
        bytes_t file;
        // Losing 1001 of 4000 bytes leaves 2999, which hold 1499 whole samples. The loop in
        // "cut_in_loop" ends at 2000, within the length that the data chunk states, so the shorter
        // file is still accepted. A loop start outside the sound is passed on as it is, and the
        // mixer then plays no loop.
        int length, loop_start;
    } cases[] = {
        {"cue", Looped(2000, 1000), 2000, 1000},
        {"marked", Looped(2000, 1000, 500), 1500, 1000},
        {"marked_to_the_end", Looped(2000, 1000, 1000), 2000, 1000},
        {"empty_loop", Looped(2000, 1000, 0), 1000, 1000},
        {"empty_loop_at_the_end", Looped(2000, 2000, 0), 2000, 2000},
        {"empty_loop_at_the_start", Looped(2000, 0, 0), 0, 0},
        {"start_at_the_end", Looped(2000, 2000), 2000, 2000},
        {"start_past_the_end", Looped(2000, 2500), 2000, 2500},
        {"negative_start", Looped(2000, -7), 2000, -7},
        {"negative_length", Looped(2000, 1000, -400), 600, 1000},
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
}

TEST(Wav, ALabelledLoopThatEndsOutsideTheDataIsFatal)
{
    // Stereo files are refused only once they are read, and a stereo file's data counts the samples of both sides.
    assets::wav_t stereo = Ramp(1400, 1, 1000);
    stereo.channels = 2;
    // The loop would end at 1000 + 500 = 1500, past the 1400 samples of both sides.
    stereo.loop_length = 500;

    // The end is the start plus the length, and must lie from 0 to the size of the data. "huge"
    // and "wrapping" need that sum in more than 32 bits. "empty_past_the_end" fails at 2500 even
    // with a length of 0, though the same start without a label is accepted above.
    const std::pair<const char*, bytes_t> cases[] = {
        {"long", Looped(1400, 1000, 500)},
        {"late", Looped(2000, 2000, 1)},
        {"empty_past_the_end", Looped(2000, 2500, 0)},
        {"huge", Looped(1400, 1000, INT32_MAX)},
        {"before_the_start", Looped(2000, 1000, INT32_MIN)},
        {"wrapping", Looped(2000, INT32_MIN, INT32_MIN)}, // -2^32, which 32 bits would take for 0
        {"stereo", assets::Wav(stereo)},
        {"stereo_of_no_rate", Patched(assets::Wav(stereo), RATE, 0)},
        {"stereo_of_24_bits", Patched(assets::Wav(stereo), BITS, 24, 2)}, // 2800 bytes of data are 933 frames
    };
    SoundRig rig;
    for (const auto& [name, file] : cases)
        EXPECT_FATAL(S_LoadSound(*rig.Add(name, file)), std::string("Sound ") + name + " has a bad loop length");

    // Now the loop ends at 1400, exactly at the end of the data, which is allowed.
    stereo.loop_length = 400;
    assets::wav_t stereo_of_24_bits = stereo; // whose loop ends at 900 of the 933 frames
    stereo_of_24_bits.loop_start = 500;
    // With the loop in order, these are refused for being stereo, without a message. That comes
    // before the complaints about a rate of 0 or about 24 bits.
    for (const bytes_t& file : {assets::Wav(stereo), Patched(assets::Wav(stereo), RATE, 0),
                                Patched(assets::Wav(stereo_of_24_bits), BITS, 24, 2)})
        EXPECT_EQ(Said([&] { EXPECT_FALSE(S_LoadSound(*rig.Add("fits", file))); }), "");
}

TEST(Wav, AFileThatCannotBePlayedGivesAMessageAndNoSound)
{
    const bytes_t good = assets::Wav(Steady(100'000, 1));
    // The doubly patched stereo rows fix the order of the checks: a missing data chunk and a
    // sample size under one byte are reported before stereo is refused. At a rate of 1 the 100,000
    // samples would become 2,205,000,000, more than a 32-bit length holds.
    const std::pair<bytes_t, const char*> cases[] = {
        {{}, "Missing RIFF/WAVE chunks\n"},
        {Patched(good, FORM_TYPE, 0), "Missing RIFF/WAVE chunks\n"},
        {Patched(good, FORMAT_TAG, 0), "Missing fmt chunk\n"},
        {Patched(good, FORMAT_LENGTH, -8), "Missing fmt chunk\n"},
        {Patched(good, FORMAT_LENGTH, 14), "Sound x has a short fmt chunk\n"},
        {Patched(good, FORMAT, 3, 2), "Microsoft PCM format only\n"},
        {Patched(good, CHANNELS, 2, 2), ""},
        {Patched(Patched(good, CHANNELS, 2, 2), SECOND_CHUNK, 0), "Missing data chunk\n"},
        {Patched(Patched(good, CHANNELS, 2, 2), BITS, 4, 2), "Sound x is neither 8-bit nor 16-bit\n"},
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

// At an output of 22050 Hz, ten minutes of 11025 Hz come to 13 MB of 8-bit samples, more than the whole heap.
// Forty-five seconds come to 1 MB, after a file of half that: they fit in the heap, but not in the room that a large
// screen leaves.
TEST(Wav, ASoundLargerThanTheCacheIsRefusedAndTheGameGoesOn)
{
    // The file of 45 seconds takes 496,125 bytes and its converted samples 992,250. The samples
    // alone would fit in 1 MB, but not beside the file that they are made from.
    constexpr int64_t MB = 1024 * 1024;
    SoundRig rig;
    rig.Run("loadas8bit 1");
    rig.Add("short.wav", Steady(100, 1));
    const auto play = [&](const std::string& name, int seconds) {
        rig.Add(name + ".wav", assets::wav_t{.samples = std::vector<int16_t>(seconds * 11025), .bits = 8});
        // Clears the channels, so that PlayingNames shows only what this call starts.
        S_StopAllSounds(true);
        return rig.Run("play " + name + "; play short");
    };

    EXPECT_THAT(play("ten_minutes", 600), HasSubstr("Sound ten_minutes.wav is too long\n"));
    EXPECT_THAT(PlayingNames(), ElementsAre("short.wav"));
    EXPECT_THAT(play("a45", 45), Not(HasSubstr("too long")));
    EXPECT_THAT(PlayingNames(), ElementsAre("a45.wav", "short.wav"));

    Hunk_CurrentHighMark(); // which drops the last file's temporary block
    // Takes the free area down to about 1 MB. The new name b45 then has to be loaded, as a45 may
    // still be cached.
    Hunk_HighAllocName(std::ssize(Hunk_FreeArea()) - MB - 16, "screen");
    EXPECT_THAT(play("b45", 45), HasSubstr("Sound b45.wav is too long\n"));
    EXPECT_THAT(PlayingNames(), ElementsAre("short.wav"));
}

// A file larger than all the room between the hunk's ends cannot even be read in: it is refused as the long sound is.
TEST(Wav, AFileLargerThanTheWholeHeapIsRefusedAndTheGameGoesOn)
{
    SoundRig rig;
    rig.Add("short.wav", Steady(100, 1));
    // One byte for each sample makes the data alone larger than the free room, before the headers
    // are added.
    const auto room = std::ssize(Hunk_FreeArea());
    rig.Add("huge.wav", assets::wav_t{.samples = std::vector<int16_t>(room + 1), .bits = 8});
    const std::string said = rig.Run("play huge; play short");
    EXPECT_THAT(said, HasSubstr("Couldn't load sound/huge.wav\n"));
    EXPECT_THAT(PlayingNames(), ElementsAre("short.wav"));
}

TEST(Wav, IsNotReadPastItsEndWhereverItIsCut)
{
    const bytes_t whole = Looped(8, 2, 4);
    for (int lost = 0; lost <= std::ssize(whole); lost++) {
        const bytes_t file = Cut(whole, lost); // a block of its own, so the address sanitizer sees an overrun
        const auto wav = S_ParseWav("x", file);
        // The data is the last 16 bytes of the file. As long as no more than that is lost, the
        // data chunk's header is whole and the file parses, if need be with no samples.
        ASSERT_EQ(wav.has_value(), lost <= 16);
        // The label ends the sound at 2 + 4 = 6 samples, so the first 4 lost bytes change nothing.
        // With 5 lost, 11 bytes are left and hold 5 whole samples.
        EXPECT_EQ(wav ? wav->samples : 0, std::clamp((16 - lost) / 2, 0, 6));
    }
}
