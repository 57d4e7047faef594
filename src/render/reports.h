// What a view cost, for those who ask: counts, times and a graph.

#pragma once

inline int c_faceclip;       // faces that were clipped
inline int r_polycount;      // those of them that got a surface
inline int r_drawnpolycount; // surfaces that were drawn
inline int c_surf;           // cache blocks built since the last report
inline int r_outofsurfaces;  // faces dropped for want of a surface
inline int r_outofedges;     // the edges of the faces dropped for want of edges

// The steps of a view, in order.
enum phase_t {
    PHASE_WORLD,
    PHASE_BRUSH_ENTITIES,
    PHASE_SCAN,
    PHASE_ENTITIES,
    PHASE_WEAPON,
    PHASE_PARTICLES,
    PHASE_FINISH,
    PHASE_COUNT,
};

void R_ResetCounters();
void R_StartTiming();

// Notes the time for "r_dspeeds". When nothing is being timed, gives the sound system a turn instead.
void R_BeginPhase(phase_t phase);

// At the end of a view: the reports that are switched on.
void R_Report();
