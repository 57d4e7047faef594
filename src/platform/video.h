// The video driver: an 8-bit frame in memory, described by `vid`, and the display that shows it.

#pragma once

#include <cstdint>

struct vrect_t;

// Starts SDL's video and audio, sets the mode and fills `vid`. A palette is 256 red, green, blue triples.
void VID_Init(const uint8_t* palette);
void VID_Shutdown();

void VID_SetPalette(const uint8_t* palette);
void VID_ShiftPalette(const uint8_t* palette);

// Shows the whole frame, whichever rectangles the chain names as changed.
void VID_Update(const vrect_t* changed);

// Copies packed rows of pixels into the frame. A negative x counts from the right edge.
void D_BeginDirectRect(int x, int y, const uint8_t* bitmap, int width, int height);
void D_EndDirectRect(int x, int y, int width, int height);
