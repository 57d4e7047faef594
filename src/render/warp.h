// The wobble of water: of its surface, and of the whole view from within it.

#pragma once

#include <cstdint>

// The buffer that the view is drawn into under water.
constexpr int WARP_WIDTH = 320;
constexpr int WARP_HEIGHT = 200;

constexpr int WAVE_PERIOD = 128; // entries of a sine table

void R_InitWarpTables();

// One period of the wave on a water surface, as it stands at the client's time: 0 to 16 texels, in 16.16.
const int32_t* R_SurfaceWave();

// Stretches the view from the warp buffer over its place in the frame, displacing each pixel by a wave.
void D_WarpScreen();
