// The sound output driver: SDL's audio device, whose thread has the mixer paint straight into its buffer.

#pragma once

#include <cstdint>

struct dma_t {
    int channels;
    int samples; // the buffer's length, counting every channel's samples
    int submission_chunk;
    int64_t samplepos; // frames handed to the device so far
    int samplebits;    // 8 for unsigned bytes, 16 for signed little-endian words
    int speed;         // frames per second
    uint8_t* buffer;   // that of the latest callback
};

// The output, or null when there is none. The audio thread writes `samplepos` and `buffer`.
extern dma_t* shm;

// Opens the device and starts it. Returns false, after a message, when there is none to be had.
bool SNDDMA_Init();

// Closes the device. The audio lock may be held, as it is when a fatal error strikes inside a guard.
void SNDDMA_Shutdown();

int64_t SNDDMA_GetDMAPos();

// The device's callback: fills all `length` bytes of `stream`. It runs on the audio thread, under the audio lock.
void SNDDMA_FillAudio(void* user_data, uint8_t* stream, int length);

// The audio lock, for the main thread. Calls nest, and are harmless without a device. Hold it with an audio_lock_t.
void SNDDMA_Lock();
void SNDDMA_Unlock();
