// Where entities stand in the world's tree. R_AddEfrags and R_RemoveEfrags are in render/render.h.

#pragma once

#include "model/brush.h"

// Adds the entities of a leaf's fragments to cl_visedicts, each once in a view.
void R_StoreEfrags(const efrag_t* fragments);

// The first node at or below `cell` that splits the box, or the one leaf that holds it. Null when that is solid or
// cannot be seen.
const bsp_cell_t* R_SplitEntityOnNode2(const bsp_cell_t* cell, vec3_t mins, vec3_t maxs);
