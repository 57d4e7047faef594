// Doors, lifts and the other entities whose model is made of brushes.

#pragma once

struct edge_list_t;

// Adds their faces to the list. Comes after R_RenderWorld, which gives the leaves their keys.
void R_DrawBrushEntities(edge_list_t& list);
