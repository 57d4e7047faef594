// The mixer: adds the audible channels into the output's buffer.

#pragma once

#include <cstdint>

// The frames mixed so far: the clock by which channels end.
extern int64_t paintedtime;

void SND_InitScaletable();

// Hands the mixer its own copy of "volume", since the console sets variables without the audio lock. Call it locked.
void S_SetMasterVolume(float level);

// Mixes the frames from `paintedtime` up to `endtime` into `shm->buffer`, from its start. For the audio callback.
void S_PaintChannels(int64_t endtime);
