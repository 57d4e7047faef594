// A sound's samples as the mixer wants them: mono, signed, at the output's rate, in the cache.

#pragma once

struct sfx_t;

// The samples follow this header in the same block.
struct sfx_samples_t {
    int length;     // in frames
    int loop_start; // negative for none: NO_LOOP, or any negative frame that the file gave
    int speed;      // the output's rate
    int width;      // bytes per sample, 1 or 2
    int stereo;     // always 0

    template <typename sample_t>
    sample_t* Data()
    {
        return reinterpret_cast<sample_t*>(this + 1);
    }
};

// Returns the cached samples, after loading them if need be, or null when the file cannot be played. They stay valid
// until the next allocation from the cache or the hunk.
sfx_samples_t* S_LoadSound(sfx_t& sfx);
