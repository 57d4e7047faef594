// Which of the world's faces may be seen, and in what order.

#pragma once

struct edge_list_t;

// A node or leaf whose vis_frame equals this may be seen from the eye's leaf.
inline int r_visframecount;

void R_MarkVisibleLeaves();

// Adds the world's faces to the list, gives each leaf its key, and adds the static entities to cl_visedicts.
void R_RenderWorld(edge_list_t& list);
