// The WAV reader: finds the format, the loop and the samples of a PCM file.

#pragma once

#include <cstdint>
#include <optional>
#include <span>

constexpr int NO_LOOP = -1;

struct wav_t {
    int rate;       // frames per second, as the file states
    int bits;       // per sample, as the file states: 8 or more
    int width;      // bytes per sample, bits / 8: for 8 bits 1, unsigned, and for 16 bits 2, signed little-endian
    int channels;   // as the file states
    int samples;    // `data` holds at least this many
    int loop_start; // as the file states: negative for none; at or past `samples` the sound plays once
    std::span<const uint8_t> data;
};

// Returns nothing, after a message, for a file that cannot be read. Any other is read whole, whatever its channels,
// rate and bits, which are for the caller to judge. A loop whose end lies past the data's stated samples, or before
// their start, is fatal.
std::optional<wav_t> S_ParseWav(const char* name, std::span<const uint8_t> file);
