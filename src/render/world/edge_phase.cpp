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

template <typename T>
struct budget_t {
    int size;
    T* on_hunk; // null when the stack has room
    int used;   // by the last view
    int most_used;
};

budget_t<surf_t> surface_budget;
budget_t<edge_t> edge_budget;

template <typename T>
budget_t<T> NewBudget(int size, int stack_size, const char* name)
{
    return {size, size > stack_size ? Hunk_AllocArray<T>(size, name).data() : nullptr};
}

// Hooks for a rasterizer that must know where the surfaces are, or when depth starts to matter. Ours need not.
void R_SurfacePatch() {}
void D_TurnZOn() {}

void R_BeginEdgeFrame(edge_list_t& list, edge_t* edges, surf_t* surfaces)
{
    list.r_edges = edges;
    list.edge_p = edges;
    list.edge_max = edges + edge_budget.size;

    list.surfaces = surfaces;
    list.surface_p = surfaces + 1;
    list.surf_max = surfaces + surface_budget.size;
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
    surface_budget = NewBudget<surf_t>(std::max(ToInt(r_maxsurfs.value), MIN_SURFACES), STACK_SURFACES, "surfaces");
    edge_budget = NewBudget<edge_t>(std::max(ToInt(r_maxedges.value), MIN_EDGES), STACK_EDGES, "edges");
}

void R_PrintEdgeListUse()
{
    if (r_numsurfs.value != 0) {
        const int used = surface_budget.used + 1; // this report numbers the surfaces from 1
        surface_budget.most_used = std::max(surface_budget.most_used, used);
        Con_Printf("Used %d of %d surfs; %d max\n", used, surface_budget.size + 1, surface_budget.most_used);
    }
    if (r_numedges.value != 0) {
        edge_budget.most_used = std::max(edge_budget.most_used, edge_budget.used);
        Con_Printf("Used %d of %d edges; %d max\n", edge_budget.used, edge_budget.size, edge_budget.most_used);
    }
}

void R_DrawEdgePhase()
{
    edge_t stack_edges[STACK_EDGES];
    surf_t stack_surfaces[STACK_SURFACES];
    edge_list_t list;
    R_BeginEdgeFrame(list, edge_budget.on_hunk ? edge_budget.on_hunk : stack_edges,
                     surface_budget.on_hunk ? surface_budget.on_hunk : stack_surfaces);

    R_BeginPhase(PHASE_WORLD);
    R_RenderWorld(list);
    D_TurnZOn();
    R_BeginPhase(PHASE_BRUSH_ENTITIES);
    R_DrawBrushEntities(list);
    R_BeginPhase(PHASE_SCAN);
    R_ScanEdges(list);

    surface_budget.used = static_cast<int>(list.surface_p - list.surfaces);
    edge_budget.used = static_cast<int>(list.edge_p - list.r_edges);
}
