// WAV sound files.

#pragma once

#include <optional>

#include "assets/bytes.h"

namespace assets {

struct wav_t {
    std::vector<int16_t> samples; // channels interleaved; an 8-bit file keeps the upper byte of each
    int rate = 11025;
    int bits = 16; // 8 or 16
    int channels = 1;
    std::optional<int> loop_start;  // frame; writes a "cue " chunk
    std::optional<int> loop_length; // frames; writes a "LIST" chunk after the cue
};

// The chunks are "fmt " (its body at offset 20), the loop's if any, then "data".
bytes_t Wav(const wav_t& wav);

} // namespace assets
