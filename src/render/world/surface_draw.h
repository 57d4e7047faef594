// From spans to pixels.

#pragma once

#include <span>

#include "render/world/edge_list.h"

// Draws the spans that each surface has, and writes their depth to the z-buffer.
void D_DrawSurfaces(std::span<const surf_t> surfaces);
