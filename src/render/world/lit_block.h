// Lighting a face's texture, for the surface cache.

#pragma once

#include "model/brush.h"

// Fills `surfdat`, rows of extents[0] >> surfmip, with the texture repeated over the face and darkened by its light.
void R_DrawSurface(const bsp_surface_t& face, const texture_t& texture, int surfmip, uint8_t* surfdat);
