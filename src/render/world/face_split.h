// Splitting a brush entity's face among the world's leaves.

#pragma once

#include "render/world/face_emit.h"

// Emits a piece of the face for each potentially visible leaf below `top_node` that it passes through.
void R_RenderSplitFace(emitter_t& emitter, bsp_surface_t& face, const bsp_node_t& top_node, int clipflags);
