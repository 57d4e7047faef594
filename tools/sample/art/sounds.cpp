// Every sound, each mixed from a few swept and fading voices.

#include <cmath>
#include <numbers>

#include "assets/wav.h"
#include "sample/art/art.h"
#include "sample/art/canvas.h"

namespace sample {

namespace {

// Samples per second. Half of this, about 5500 Hz, is the highest pitch that they can hold,
// overtones included: METAL at 1350 Hz reaches 3.91 times that, 5279 Hz.
constexpr int RATE = 11025;
constexpr double TURN = 2 * std::numbers::pi;
constexpr double LOOP_OVERLAP = 0.25; // seconds of a loop's end that are faded into its start

enum wave_t {
    TONE,  // pure
    REED,  // rich in overtones: voices, horns and motors
    METAL, // overtones that are out of tune, as of something struck
    HISS,  // a band of noise round the pitch
};

struct voice_t {
    wave_t wave;
    double start; // seconds
    double length;
    // Neither pitch may be 0, since AddVoice sweeps by their ratio.
    double from; // the pitch at the start and at the end, in hertz
    double to;
    double gain = 1;
    double attack = 0.02; // the share of its length in which it swells; it fades in the rest. At 0 it stays level.
    double flutter = 0;   // beats a second
};

// A two-pole resonator, scaled so that noise comes out about as loud at any pitch.
struct band_t {
    // What the filter carries from sample to sample. AddVoice starts a fresh one for each voice,
    // so no ringing leaks from one into the next.
    double low = 0;
    double band = 0;

    double Pass(double input, double pitch)
    {
        // The cap sets in near 2106 Hz. Past a step of about 1.49 the filter would feed on itself
        // and grow without bound.
        const double step = std::min(TURN * pitch / RATE, 1.2);
        // `low` has to move first, so that `band` works from its new value. With the old one, the
        // filter would be unstable for steps above 0.6, which is about 1050 Hz.
        low += step * band;
        band += step * (input - low - 0.6 * band);
        return band / std::sqrt(step);
    }
};

double Pitched(wave_t wave, double phase)
{
    if (wave == METAL)
        return 0.6 * std::sin(phase) + 0.4 * std::sin(2.32 * phase) + 0.25 * std::sin(3.91 * phase);
    double sum = 0;
    // A TONE is the first sine alone; a REED adds six more at 1/2 to 1/7 of the strength, close to
    // a sawtooth.
    for (int overtone = 1; overtone <= (wave == REED ? 7 : 1); overtone++)
        sum += std::sin(overtone * phase) / overtone;
    return sum;
}

double Envelope(const voice_t& voice, double age)
{
    // Swings between 1 and 0.3, and is a steady 1 when `flutter` is 0. `age` is a share of the
    // length, so length times age gives seconds.
    const double beat = 0.65 + 0.35 * std::cos(TURN * voice.flutter * voice.length * age);
    if (voice.attack == 0)
        return beat;
    // Rises in a straight line, then falls as a power: halfway through the fade, 0.5 to the power
    // 2.5 leaves 0.18.
    return beat * (age < voice.attack ? age / voice.attack : std::pow((1 - age) / (1 - voice.attack), 2.5));
}

void AddVoice(std::vector<double>& mix, const voice_t& voice)
{
    const int first = static_cast<int>(voice.start * RATE);
    const int count = static_cast<int>(voice.length * RATE);
    // Lengthens the mix where needed but doesn't shorten it. New samples are 0, so voices may
    // overlap and come in any order.
    mix.resize(std::max<size_t>(mix.size(), first + count));
    band_t filter;
    double phase = 0;
    for (int i = 0; i < count; i++) {
        const double age = 1.0 * i / count;
        // Equal times give equal musical steps: halfway from 200 to 1600 Hz lies 566 Hz, not 900.
        const double pitch = voice.from * std::pow(voice.to / voice.from, age);
        phase += TURN * pitch / RATE;
        // The noise is picked by sample number and voice length, so two hisses of equal length
        // would run on the same noise. In the ambience loops the lengths differ by a hundredth of
        // a second.
        const double value = voice.wave == HISS ? filter.Pass(Grain(i, count), pitch) : Pitched(voice.wave, phase);
        mix[first + i] += value * voice.gain * Envelope(voice, age);
    }
}

std::vector<double> Mix(const std::vector<voice_t>& voices)
{
    std::vector<double> mix;
    for (const voice_t& voice : voices)
        AddVoice(mix, voice);
    return mix;
}

// `peak` is the loudest sample's share of full scale.
assets::file_t SoundFile(const std::string& name, double peak, const std::vector<double>& mix, std::optional<int> loop)
{
    assets::wav_t wav{.rate = RATE, .loop_start = loop};
    // The larger excursion sets the scale, so gains count just relative to one another within a
    // sound. With extremes of -0.5 and 2 and a peak of 0.8, the samples run from -6553 to 26213.
    // The mix needs a sample other than 0, and a `peak` above 1 would overflow the 16 bits.
    const auto [least, most] = std::ranges::minmax(mix);
    for (const double value : mix)
        wav.samples.push_back(static_cast<int16_t>(value / std::max(most, -least) * peak * INT16_MAX));
    return {"sound/" + name + ".wav", assets::Wav(wav)};
}

assets::file_t Once(const std::string& name, double peak, const std::vector<voice_t>& voices)
{
    return SoundFile(name, peak, Mix(voices), std::nullopt);
}

assets::file_t Loop(const std::string& name, double peak, const std::vector<voice_t>& voices)
{
    std::vector<double> mix = Mix(voices);
    const auto overlap = static_cast<size_t>(LOOP_OVERLAP * RATE);
    const auto length = mix.size() - overlap;
    for (size_t i = 0; i < overlap; i++)
        mix[i] = std::lerp(mix[length + i], mix[i], 1.0 * i / overlap);
    mix.resize(length);
    return SoundFile(name, peak, mix, 0);
}

// Shared by the engine's splash and the player's. The values follow the fields of voice_t: wave,
// start, length, two pitches, gain, attack.
std::vector<voice_t> Splash()
{
    return {{HISS, 0, 0.55, 1800, 500, 1, 0.08}, {TONE, 0.02, 0.12, 180, 420, 0.6}, {TONE, 0.2, 0.08, 400, 800, 0.3}};
}

} // namespace

assets::files_t EngineSounds()
{
    return {
        Once("misc/menu1", 0.4, {{METAL, 0, 0.07, 880, 880}, {HISS, 0, 0.02, 2000, 2000}}),
        Once("misc/menu2", 0.5, {{METAL, 0, 0.2, 440, 440}, {METAL, 0.07, 0.35, 660, 660}}),
        Once("misc/menu3", 0.4, {{METAL, 0, 0.04, 620, 620}, {METAL, 0.04, 0.06, 740, 740}}),
        Once("misc/talk", 0.4, {{TONE, 0, 0.12, 990, 990}, {TONE, 0.08, 0.2, 1320, 1320}}),
        Once("misc/h2ohit1", 0.7, Splash()),
        Once("demon/dland2", 0.8,
             {{TONE, 0, 0.25, 110, 40}, {METAL, 0, 0.2, 170, 150, 0.4}, {HISS, 0, 0.1, 600, 200, 0.5}}),
        Once("wizard/hit", 0.6, {{HISS, 0, 0.25, 1900, 700}, {TONE, 0, 0.15, 700, 200, 0.6}}),
        Once("hknight/hit", 0.6, {{HISS, 0, 0.3, 900, 1900}, {METAL, 0, 0.15, 300, 240, 0.6}}),
        Once("weapons/tink1", 0.5, {{METAL, 0, 0.14, 1350, 1330}}),
        Once("weapons/ric1", 0.5, {{HISS, 0, 0.04, 2000, 2000}, {TONE, 0, 0.35, 3200, 1100, 0.6, 0.05, 60}}),
        Once("weapons/ric2", 0.5, {{HISS, 0, 0.04, 2000, 2000}, {TONE, 0, 0.3, 2400, 700, 0.6, 0.05, 45}}),
        Once("weapons/ric3", 0.5, {{HISS, 0, 0.04, 2000, 2000}, {TONE, 0, 0.25, 3800, 1900, 0.6, 0.05, 80}}),
        Once("weapons/r_exp3", 0.95,
             {{HISS, 0, 1.2, 500, 50, 1, 0.01}, {TONE, 0, 0.5, 100, 30}, {HISS, 0, 0.2, 2000, 600, 0.6}}),
        Loop("ambience/water1", 0.5, {{HISS, 0, 4.25, 380, 380, 1, 0, 0.75}, {HISS, 0, 4.24, 1100, 1100, 0.3, 0, 2.5}}),
        Loop("ambience/wind2", 0.5, {{HISS, 0, 5.25, 240, 240, 1, 0, 0.2}, {HISS, 0, 5.24, 620, 620, 0.3, 0, 0.6}}),
    };
}

// Game code asks for these with the ending but without the folder: "caster/fire" here is
// "caster/fire.wav" in FireEmber.
assets::files_t GameSounds()
{
    return {
        Once("player/jump", 0.4, {{HISS, 0, 0.18, 500, 1200, 1, 0.2}, {REED, 0, 0.12, 120, 160, 0.5, 0.2}}),
        Once("player/hurt", 0.7, {{REED, 0, 0.28, 190, 110, 1, 0.1, 30}, {METAL, 0, 0.12, 420, 400, 0.6}}),
        Once("player/die", 0.8,
             {{REED, 0, 1, 180, 55, 1, 0.1, 14}, {HISS, 0.3, 1, 1900, 900, 0.4, 0.2}, {METAL, 0.5, 0.4, 210, 200}}),
        Once("player/splash", 0.7, Splash()),
        Once("caster/fire", 0.8,
             {{HISS, 0, 0.35, 1900, 300}, {TONE, 0, 0.22, 260, 50}, {METAL, 0.22, 0.08, 700, 700, 0.2}}),
        Once("caster/beam", 0.7, {{REED, 0, 0.35, 700, 140, 0.7, 0.02, 55}, {HISS, 0, 0.3, 2000, 1400, 0.8, 0.02, 38}}),
        Once("warden/sight", 0.8,
             {{REED, 0, 0.9, 98, 110, 1, 0.3},
              {REED, 0, 0.9, 139, 156, 0.7, 0.3},
              {HISS, 0, 0.8, 1400, 1900, 0.5, 0.3}}),
        Once("warden/attack", 0.8,
             {{METAL, 0, 0.1, 260, 260, 0.6}, {HISS, 0.04, 0.5, 250, 1300, 1, 0.2}, {TONE, 0.08, 0.25, 130, 60, 0.7}}),
        Once("warden/pain", 0.8, {{METAL, 0, 0.45, 233, 220}, {HISS, 0.03, 0.3, 2000, 1500, 0.5, 0.1}}),
        Once("warden/die", 0.9,
             {{REED, 0, 1.1, 130, 35, 0.8, 0.05, 11},
              {HISS, 0, 1.5, 2000, 500, 0.5, 0.1},
              {METAL, 0.4, 0.7, 140, 130},
              {METAL, 0.62, 0.5, 190, 180, 0.6}}),
        Once("items/take", 0.6,
             {{METAL, 0, 0.18, 587, 587}, {METAL, 0.06, 0.18, 740, 740}, {METAL, 0.12, 0.35, 880, 880}}),
        Once("world/door", 0.6,
             {{HISS, 0, 0.3, 2000, 1200, 0.6, 0.1},
              {HISS, 0, 1.1, 160, 240, 1, 0.4},
              {REED, 0, 1.1, 52, 62, 0.5, 0.4, 16}}),
        Once("world/lift", 0.6, {{REED, 0, 1.8, 58, 82, 1, 0.45, 9}, {METAL, 0, 1.8, 310, 330, 0.2, 0.45, 9}}),
        Once("world/stop", 0.7,
             {{TONE, 0, 0.25, 90, 45}, {METAL, 0, 0.3, 150, 145, 0.6}, {HISS, 0.05, 0.3, 1800, 1400, 0.2, 0.2}}),
        Once("world/gate", 0.7,
             {{TONE, 0, 0.8, 200, 1600, 1, 0.3, 22},
              {TONE, 0, 0.8, 300, 2400, 0.5, 0.3, 17},
              {HISS, 0, 0.7, 400, 2000, 0.5, 0.4}}),
        Loop("world/hum", 0.5,
             {{REED, 0, 2.25, 55, 55, 1, 0, 2},
              {TONE, 0, 2.25, 165.5, 165.5, 0.4, 0},
              {HISS, 0, 2.25, 700, 700, 0.15, 0, 4}}),
    };
}

} // namespace sample
