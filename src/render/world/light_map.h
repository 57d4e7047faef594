// A face's light map: one sample every 16 texels, along both edges of the face.

#pragma once

#include "model/brush.h"

constexpr int FULL_LIGHT = 255; // a sample's greatest value

constexpr int MAX_LIGHT_MAP_SIDE = (MAX_LIT_EXTENT >> LIGHT_CELL_BITS) + 1;

// Samples along s (axis 0) or t (axis 1).
inline int R_LightMapSize(const bsp_surface_t& face, int axis)
{
    return (face.extents[axis] >> LIGHT_CELL_BITS) + 1;
}

// Sky and water have none. Nor has a face whose texture mapping gives it no area.
inline bool R_HasLightMap(const bsp_surface_t& face)
{
    return !(face.flags & SURFACE_TILED) && face.extents[0] > 0 && face.extents[1] > 0;
}

// Rows of R_LightMapSize(face, 0) values. Bits 8 to 13 of each pick a row of the colour map; the rest is a fraction.
using block_lights_t = std::array<int32_t, MAX_LIGHT_MAP_SIDE * MAX_LIGHT_MAP_SIDE>;

// Sums the ambient light, the face's samples at their styles' present values, and the dynamic lights.
void R_BuildBlockLights(const bsp_surface_t& face, block_lights_t& blocklights);
