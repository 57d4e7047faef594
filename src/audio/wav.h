// The WAV reader: finds the format, the loop and the samples of a PCM file.

#pragma once

#include <cstdint>
#include <optional>
#include <span>

constexpr int NO_LOOP = -1;

struct wav_t {
    int rate;       // frames per second, above 0
    int width;      // bytes per sample: 1, unsigned, or 2, signed little-endian
    int channels;   // as the file states; only mono is played
    int samples;    // `data` holds at least this many
    int loop_start; // as the file states: negative for none; at or past `samples` the sound plays once
    std::span<const uint8_t> data;
};

// Returns nothing, after a message, for a file that cannot be read; a file of any channels is read whole. A loop
// whose end lies past the data's stated samples, or before their start, is fatal.
std::optional<wav_t> S_ParseWav(const char* name, std::span<const uint8_t> file);
