// The renderer's statistics.

#include "render/reports.h"

#include <algorithm>

#include "audio/sound.h"
#include "core/console.h"
#include "core/fixed.h"
#include "core/system.h"
#include "render/variables.h"
#include "render/view.h"

namespace {

// A view is bracketed by calls: the counters are cleared and the clock started before it,
// R_BeginPhase notes the start of each step, and R_Report prints or draws at the end. A step's
// time is the gap between its own start and the next one's, so the steps have to be begun in the
// order of phase_t.
constexpr int GRAPH_FRAMES = 100;
constexpr uint8_t GRAPH_BAR_COLOR = 0xFF;
constexpr uint8_t GRAPH_BACK_COLOR = 0x30;

double r_time1; // when the view was begun
double phase_starts[PHASE_COUNT];

double ViewMilliseconds()
{
    return (Sys_FloatTime() - r_time1) * 1000;
}

// PHASE_FINISH must not be asked for: it has no next start, and the index would run past the
// array.
double PhaseMilliseconds(phase_t phase)
{
    return (phase_starts[phase + 1] - phase_starts[phase]) * 1000;
}

// Stands on row y of the view, and is cut off at its top.
void R_DrawGraphBar(int x, int y, int height)
{
    // Row 0 of the view is the highest one reached, hence y + 1 rows at most. A bar taller than
    // that fills the whole column.
    const int rows = std::min(ToInt(r_graphheight.value), y + 1);
    uint8_t* column = vid.buffer + r_refdef.vrect.y * vid.row_bytes + r_refdef.vrect.x + x;
    for (int i = 0; i < rows; i++)
        column[(y - i) * vid.row_bytes] = i < height ? GRAPH_BAR_COLOR : GRAPH_BACK_COLOR;
}

// One bar for each of the last views, the newest on the right.
void R_TimeGraph()
{
    static uint8_t hundredths[GRAPH_FRAMES];
    static int newest;

    // Milliseconds over 10 are hundredths of a second, so a view of 50 ms gives a bar 5 pixels
    // high.
    hundredths[newest] = static_cast<uint8_t>(ToInt(ViewMilliseconds() / 10));

    const vrect_t& view = r_refdef.vrect;
    // Centres the graph in a wide view: at width 320 the newest bar is in column 210 and the
    // oldest in 111. In a narrow view the loop stops at column 0 and the older bars are left out.
    const int right = view.width <= GRAPH_FRAMES ? view.width - 1 : view.width - (view.width - GRAPH_FRAMES) / 2;
    for (int age = 0; age < GRAPH_FRAMES && age <= right; age++)
        R_DrawGraphBar(right - age, view.height - 2, hundredths[(newest - age + GRAPH_FRAMES) % GRAPH_FRAMES]);

    // Moved on only after drawing, so that age 0 is the view just timed.
    newest = (newest + 1) % GRAPH_FRAMES;
}

void R_PrintAliasStats()
{
    Con_Printf("%3i polygon model drawn\n", r_amodels_drawn);
}

void R_PrintTimes()
{
    Con_Printf("%5.1f ms %3i/%3i/%3i poly %3i surf\n", ViewMilliseconds(), c_faceclip, r_polycount, r_drawnpolycount,
               c_surf);
    // R_ResetCounters leaves this count alone, so it runs on over the views between two printed
    // lines.
    c_surf = 0;
}

void R_PrintDSpeeds()
{
    Con_Printf("%3i %4.1fp %3iw %4.1fb %3is %4.1fe %4.1fv\n", ToInt(ViewMilliseconds()),
               PhaseMilliseconds(PHASE_PARTICLES), ToInt(PhaseMilliseconds(PHASE_WORLD)),
               PhaseMilliseconds(PHASE_BRUSH_ENTITIES), ToInt(PhaseMilliseconds(PHASE_SCAN)),
               PhaseMilliseconds(PHASE_ENTITIES), PhaseMilliseconds(PHASE_WEAPON));
}

} // namespace

void R_ResetCounters()
{
    c_faceclip = 0;
    r_polycount = 0;
    r_drawnpolycount = 0;
    r_amodels_drawn = 0;
    r_outofsurfaces = 0;
    r_outofedges = 0;
}

void R_StartTiming()
{
    // These are the reports that call ViewMilliseconds; another one that does so has to be added
    // here, or it would measure from an old start.
    if (r_timegraph.value != 0 || r_speeds.value != 0 || r_dspeeds.value != 0)
        r_time1 = Sys_FloatTime();
}

void R_BeginPhase(phase_t phase)
{
    if (r_dspeeds.value != 0)
        phase_starts[phase] = Sys_FloatTime();
    else
        S_ExtraUpdate();
}

void R_Report()
{
    // The graph takes its time first, before any printing below can add to it.
    if (r_timegraph.value != 0)
        R_TimeGraph();
    if (r_polymodelstats.value != 0)
        R_PrintAliasStats();
    if (r_speeds.value != 0)
        R_PrintTimes();
    if (r_dspeeds.value != 0)
        R_PrintDSpeeds();
    if (r_reportsurfout.value != 0 && r_outofsurfaces != 0)
        Con_Printf("Short %d surfaces\n", r_outofsurfaces);
    if (r_reportedgeout.value != 0 && r_outofedges != 0)
        Con_Printf("Short roughly %d edges\n", r_outofedges * 2 / 3);
}
