// One audio callback of 512 frames, with 32 channels playing.

#include <string>

#include "assets/wav.h"
#include "audio/sound.h"
#include "measure.h"
#include "platform/sound_output.h"
#include "support/core.h"

namespace {

constexpr int PLAYING_CHANNELS = 32;
constexpr int CALLBACK_BYTES = 512 * 4;

// The simulated device has no audio thread, so the callback is ours to call.
void AudioCallback(benchmark::State& state, bool as_8bit)
{
    Core core({}, {"-simsound"});
    S_Init();
    core.Run(as_8bit ? "loadas8bit 1" : "loadas8bit 0");
    for (int i = 0; i < PLAYING_CHANNELS; i++) {
        const std::string name = std::to_string(i);
        const assets::wav_t loop{.samples = std::vector<int16_t>(3000 + 100 * i, 1000), .loop_start = 0};
        core.dir.Write("ym1/sound/" + name, assets::Wav(loop));
        S_StaticSound(S_PrecacheSound(name.c_str()), {100, 10.0f * i, 0}, 255, 64);
    }
    S_Update({}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1});

    uint8_t stream[CALLBACK_BYTES];
    Measure(state, [&] { SNDDMA_FillAudio(nullptr, stream, CALLBACK_BYTES); });
}

} // namespace

BENCHMARK_CAPTURE(AudioCallback, 8bit, true)->Iterations(200);
BENCHMARK_CAPTURE(AudioCallback, 16bit, false)->Iterations(200);
