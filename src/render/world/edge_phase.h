// The part of a view that draws the world and the brush entities, and the room that it has to do so.

#pragma once

// Budgets up to these are met from the stack, larger ones from the hunk.
constexpr int STACK_SURFACES = 800;
constexpr int STACK_EDGES = 2400;

// For a new level, from "r_maxsurfs" and "r_maxedges".
void R_SetEdgeBudgets();

// "r_numsurfs" and "r_numedges": how much of the budgets the last view used.
void R_PrintEdgeListUse();

// Fills every pixel of the view, and its entry in the z-buffer.
void R_DrawEdgePhase();
