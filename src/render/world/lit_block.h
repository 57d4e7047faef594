// Lighting a face's texture, for the surface cache.

#pragma once

#include "model/brush.h"

// Fills `texels`, rows of extents[0] >> mip, with the texture repeated over the face and darkened by its light.
void R_DrawSurface(const bsp_surface_t& face, const texture_t& texture, int mip, uint8_t* texels);
