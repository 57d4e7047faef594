// The sound system on its simulated device, with the test in the part of the audio thread.

#pragma once

#include <sstream>

#include "assets/wav.h"
#include "audio/known_sounds.h"
#include "audio/sound.h"
#include "audio/state.h"
#include "client/state.h"
#include "platform/sound_output.h"
#include "support/core.h"

constexpr int OUTPUT_RATE = 22050;
constexpr int PLAYER = 1;

using samples_t = std::vector<int>;

// A 16-bit sound at the output's rate whose samples are 0, `step`, 2 x `step`, ...
inline assets::wav_t Ramp(int length, int step = 1, std::optional<int> loop_start = {})
{
    assets::wav_t wav{.rate = OUTPUT_RATE, .loop_start = loop_start};
    for (int i = 0; i < length; i++)
        wav.samples.push_back(static_cast<int16_t>(i * step));
    return wav;
}

inline assets::wav_t Steady(int length, int16_t level, std::optional<int> loop_start = {})
{
    return {.samples = std::vector(length, level), .rate = OUTPUT_RATE, .loop_start = loop_start};
}

// What `action` prints, without the file system's trace of its look-ups.
inline std::string Said(const std::function<void()>& action)
{
    std::istringstream printed(Printed(action));
    std::string said;
    for (std::string line; std::getline(printed, line);)
        if (!line.starts_with("FindFile: "))
            said += line + "\n";
    return said;
}

// The listener stands at the origin and looks along +x, so its right is -y. Sounds keep their width.
class SoundRig : public Core {
public:
    SoundRig() : Core({}, {"-simsound"})
    {
        S_Init();
        Run("volume 1; loadas8bit 0");
        cl.view_entity = PLAYER;
        Update();
    }

    sfx_t* Add(const std::string& name, const assets::bytes_t& file)
    {
        dir.Write("ym1/sound/" + name, file);
        return S_FindName(name.c_str());
    }

    sfx_t* Add(const std::string& name, const assets::wav_t& wav) { return Add(name, assets::Wav(wav)); }

    static void Update() { S_Update({}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}); }

    // At a volume of 256, so that 16-bit samples come out as they went in.
    static void PlayUnscaled(sfx_t* sfx) { S_StartSound(PLAYER, 1, sfx, {}, 256.5f / 255, 1); }

    // What one callback writes into a buffer of this size.
    static std::vector<uint8_t> Callback(int bytes)
    {
        std::vector<uint8_t> stream(bytes, 0x55);
        SNDDMA_FillAudio(nullptr, stream.data(), bytes);
        shm->buffer = simulated_buffer;
        return stream;
    }

    // The left side of the next frames.
    static samples_t Mix(int frames)
    {
        const std::vector<uint8_t> stream = Callback(frames * 4);
        samples_t left;
        for (size_t i = 0; i < stream.size(); i += 4)
            left.push_back(static_cast<int16_t>(stream[i] | stream[i + 1] << 8));
        return left;
    }

private:
    static inline uint8_t simulated_buffer[65536];
};
