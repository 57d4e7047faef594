// Finds room for the edge list, has the world and the brush entities fill it, and has it scanned.

#include "render/world/edge_phase.h"

#include <algorithm>
#include <climits>

#include "core/console.h"
#include "core/fixed.h"
#include "core/hunk.h"
#include "render/render.h"
#include "render/reports.h"
#include "render/variables.h"
#include "render/world/brush_entity.h"
#include "render/world/edge_list.h"
#include "render/world/walk.h"

namespace {

constexpr int MIN_SURFACES = 100;
constexpr int MIN_EDGES = 300;

// The level's budgets, and their room on the hunk when the stack has too little.
int r_cnumsurfs, r_numallocatededges;
surf_t* auxsurfaces;
edge_t* auxedges;

// How much of them the last view used, and the most that has been reported.
int surfaces_used, edges_used;
int r_maxsurfsseen, r_maxedgesseen;

// Hooks for a rasterizer that must know where the surfaces are, or when depth starts to matter. Ours need not.
void R_SurfacePatch() {}
void D_TurnZOn() {}

void R_BeginEdgeFrame(edge_list_t& list, edge_t* edges, surf_t* surfaces)
{
    list.r_edges = edges;
    list.edge_p = edges;
    list.edge_max = edges + r_numallocatededges;

    list.surfaces = surfaces;
    list.surface_p = surfaces + 1;
    list.surf_max = surfaces + r_cnumsurfs;
    R_SurfacePatch();

    // In either order, every key beats the background's.
    list.back_to_front = r_draworder.value != 0;
    list.r_currentkey = list.back_to_front ? 1 : 0;
    surfaces[0] = {.key = list.back_to_front ? 0 : INT_MAX, .flags = SURFACE_BACKGROUND};

    std::fill_n(list.newedges + r_refdef.vrect.y, r_refdef.vrect.height, nullptr);
    std::fill_n(list.removeedges + r_refdef.vrect.y, r_refdef.vrect.height, nullptr);
}

} // namespace

void R_SetEdgeBudgets()
{
    r_cnumsurfs = std::max(ToInt(r_maxsurfs.value), MIN_SURFACES);
    auxsurfaces = r_cnumsurfs > STACK_SURFACES ? Hunk_AllocArray<surf_t>(r_cnumsurfs, "surfaces").data() : nullptr;

    r_numallocatededges = std::max(ToInt(r_maxedges.value), MIN_EDGES);
    auxedges =
        r_numallocatededges > STACK_EDGES ? Hunk_AllocArray<edge_t>(r_numallocatededges, "edges").data() : nullptr;

    surfaces_used = edges_used = 0;
    r_maxsurfsseen = r_maxedgesseen = 0;
}

void R_PrintEdgeListUse()
{
    if (r_numsurfs.value != 0) {
        // This report numbers the surfaces from 1.
        r_maxsurfsseen = std::max(r_maxsurfsseen, surfaces_used + 1);
        Con_Printf("Used %d of %d surfs; %d max\n", surfaces_used + 1, r_cnumsurfs + 1, r_maxsurfsseen);
    }
    if (r_numedges.value != 0) {
        r_maxedgesseen = std::max(r_maxedgesseen, edges_used);
        Con_Printf("Used %d of %d edges; %d max\n", edges_used, r_numallocatededges, r_maxedgesseen);
    }
}

void R_DrawEdgePhase()
{
    edge_t stack_edges[STACK_EDGES];
    surf_t stack_surfaces[STACK_SURFACES];
    edge_list_t list;
    R_BeginEdgeFrame(list, auxedges ? auxedges : stack_edges, auxsurfaces ? auxsurfaces : stack_surfaces);

    R_BeginPhase(PHASE_WORLD);
    R_RenderWorld(list);
    D_TurnZOn();
    R_BeginPhase(PHASE_BRUSH_ENTITIES);
    R_DrawBrushEntities(list);
    R_BeginPhase(PHASE_SCAN);
    R_ScanEdges(list);

    surfaces_used = static_cast<int>(list.surface_p - list.surfaces);
    edges_used = static_cast<int>(list.edge_p - list.r_edges);
}
