// Drawing the sky. R_InitSky, which supplies its picture, is in render/render.h.

#pragma once

struct span_t;

// Moves the sky to the client's time.
void R_SetSkyFrame();

// Brings the picture that D_DrawSkyScans8 reads up to date.
void R_MakeSky();

void D_DrawSkyScans8(const span_t* spans);
