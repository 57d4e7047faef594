// The real program's sound, as SDL's disk driver writes it: pairs of signed 16-bit samples.

#include <algorithm>
#include <cstdlib>

#include <gmock/gmock.h>

#include "assets/level.h"
#include "assets/program.h"
#include "assets/wav.h"
#include "support/program.h"

using testing::HasSubstr;

namespace {

constexpr int NOISE_FLOOR = 200;

// Half a second of 441 Hz, at half of full scale.
std::string ToneFromSox()
{
    const TempDir dir;
    const std::string command =
        "sox -D -r 22050 -n -b 16 -c 1 '" + (dir.Path() / "tone.wav").string() + "' synth 0.5 sine 441 vol 0.5";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return dir.Read("tone.wav");
}

// The player floats at the origin, facing +x. "impulse 1" plays the tone 250 units to the right, "impulse 2" as far to
// the left.
GameData ToneRoom()
{
    using namespace assets::prog;
    assets::program_t program;
    program.Add("worldspawn", [] {
        PrecacheModel("progs/player.mdl");
        PrecacheSound("tone.wav");
    });
    program.Set(client_enter_function, [] { self[health] = 100; });
    program.Set(client_pre_think_function, [] {
        If(self[impulse] > 0, [] {
            auto speaker = Local(Spawn());
            SetOrigin(speaker, vec_t{0, 250, 0} * (self[impulse] * 2 - 3));
            EntitySound(speaker, 1, "tone.wav", 1, 1);
            self[impulse] = 0;
        });
    });

    const assets::level_t room{.brushes = assets::Room({-300, -300, -64}, {300, 300, 64}, {"wall"})};
    return GameData::Sample()
        .Add("progs.dat", program.Bytes())
        .Add("maps/room.bsp", assets::CompileLevel(room))
        .Add("sound/tone.wav", ToneFromSox());
}

void RecordSound(Kelvo& kelvo)
{
    kelvo.environment["SDL_AUDIODRIVER"] = "disk";
    kelvo.environment["SDL_DISKAUDIOFILE"] = "mix.raw";
    kelvo.environment["SDL_DISKAUDIODELAY"] = "2"; // milliseconds between buffers
}

// SDL 1.2 records at the engine's rate. sdl12-compat, whose disk driver words its warning differently, converts.
double RecordingRate(const run_t& run)
{
    return run.errors.find("SDL disk i/o") == std::string::npos ? 11025 : 44100;
}

struct heard_t {
    double seconds = 0;
    double hertz = 0;
    double peak = 0;
};

heard_t Listen(const std::string& recording, double rate, int side)
{
    std::vector<int> samples;
    for (size_t i = side * 2; i + 1 < recording.size(); i += 4)
        samples.push_back(static_cast<int8_t>(recording[i + 1]) * 256 + static_cast<uint8_t>(recording[i]));

    const auto sounding = [](int sample) { return std::abs(sample) > NOISE_FLOOR; };
    samples.erase(samples.begin(), std::ranges::find_if(samples, sounding));
    samples.erase(std::find_if(samples.rbegin(), samples.rend(), sounding).base(), samples.end());
    if (samples.empty())
        return {};

    int cycles = 0;
    for (size_t i = 1; i < samples.size(); i++)
        cycles += samples[i - 1] >= 0 && samples[i] < 0;
    const double seconds = samples.size() / rate;
    return {seconds, cycles / seconds, static_cast<double>(std::ranges::max(samples))};
}

} // namespace

TEST(Sound, AToneKeepsItsPitchAndLengthAndIsAsLoudAsItsPlaceMakesIt)
{
    constexpr int LEFT = 0, RIGHT = 1;
    // A quarter of the loudness is lost on the way, and the near ear gets twice the rest: a volume of 382 in 256,
    // which 8-bit sounds hold at 248.
    const struct {
        const char* commands;
        int side;
        double peak;
    } cases[] = {
        {"loadas8bit 0; volume 0.5; alias emit impulse 1", RIGHT, 16384 * 382 / 256.0 * 0.5},
        {"alias emit impulse 2", LEFT, 16384 * 248 / 256.0 * 0.7},
    };
    const GameData data = ToneRoom();
    for (const auto& [commands, side, peak] : cases) {
        SCOPED_TRACE(commands);
        Kelvo kelvo(data);
        RecordSound(kelvo);
        const run_t run =
            kelvo.Run(commands + std::string("\nambient_level 0; map room") + Wait(20) + "emit" + Wait(100) + QUIT);
        ASSERT_EQ(run.status, 0) << run.errors;

        const std::string recording = kelvo.dir.Read("mix.raw");
        const heard_t near = Listen(recording, RecordingRate(run), side);
        EXPECT_NEAR(near.hertz, 441, 3);
        EXPECT_NEAR(near.seconds, 0.5, 0.002);
        EXPECT_NEAR(near.peak, peak, peak * 0.03);
        EXPECT_LT(Listen(recording, RecordingRate(run), 1 - side).peak, peak * 0.01);
    }
}

// Loading the long file takes the main thread long enough for the audio thread to come to wait for the lock. Without
// precaching, the error strikes two guards deep, inside the start of the sound.
TEST(Sound, AFatalErrorUnderTheAudioLockEndsTheProgram)
{
    const assets::wav_t bad{.samples = std::vector<int16_t>(500'000), .loop_start = 10, .loop_length = 500'000};
    for (const char* play : {"play bad", "precache 0; play bad"}) {
        SCOPED_TRACE(play);
        Kelvo kelvo(GameData::Sample().Add("sound/bad.wav", assets::Wav(bad)));
        RecordSound(kelvo);
        for (int attempt = 0; attempt < 3; attempt++) {
            const run_t run = kelvo.Run("play misc/talk" + Wait(2) + play + QUIT);
            EXPECT_EQ(run.status, 1);
            EXPECT_THAT(run.errors, HasSubstr("Error: Sound bad.wav has a bad loop length"));
        }
    }
}

// Ten minutes at 11025 Hz, in 8 bits: the file and its samples, 6.6 MB each, do not fit in the heap together.
TEST(Sound, ASoundTooLongForTheCacheIsRefusedAndTheGameGoesOn)
{
    const assets::wav_t ten_minutes{.samples = std::vector<int16_t>(600 * 11025), .bits = 8};
    Kelvo kelvo(GameData::Sample().Add("sound/long.wav", assets::Wav(ten_minutes)));
    RecordSound(kelvo);
    const run_t run = kelvo.Run("play long" + Wait(2) + "play misc/talk" + Wait(2) + "echo still playing" + QUIT);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_THAT(run.errors, HasSubstr("Sound long.wav is too long\n"));
    EXPECT_THAT(run.errors, HasSubstr("still playing"));
}
