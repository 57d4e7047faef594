// The WAV reader: finds the format, the loop and the samples of a PCM file.

#pragma once

#include <cstdint>
#include <optional>
#include <span>

constexpr int NO_LOOP = -1;

struct wav_t {
    int rate;       // frames per second, above 0
    int width;      // bytes per sample: 1, unsigned, or 2, signed little-endian
    int samples;    // `data` holds at least this many
    int loop_start; // below `samples`, or NO_LOOP
    std::span<const uint8_t> data;
};

// Returns nothing for a file that cannot be played: after a message, unless its only fault is not to be mono.
// A loop that is longer than the file's stated samples is fatal.
std::optional<wav_t> S_ParseWav(const char* name, std::span<const uint8_t> file);
