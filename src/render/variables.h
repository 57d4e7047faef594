// The renderer's console variables.

#pragma once

#include "core/cvar.h"

// What is drawn, and how.
inline cvar_t r_draworder{"r_draworder", "0"}; // not 0: the farthest surface shows
inline cvar_t r_drawflat{"r_drawflat", "0"};
inline cvar_t r_drawentities{"r_drawentities", "1"};
inline cvar_t r_drawviewmodel{"r_drawviewmodel", "1"};
// Values below 0 count as 0.
inline cvar_t r_ambient{"r_ambient", "0"};
inline cvar_t r_fullbright{"r_fullbright", "0"};
inline cvar_t r_clearcolor{"r_clearcolor", "2"};
// At 0 a view under water is drawn straight into the frame, without the warp buffer.
inline cvar_t r_waterwarp{"r_waterwarp", "1"};
inline cvar_t r_fastturb{"r_fastturb", "0"};
inline cvar_t r_fastsky{"r_fastsky", "0"};
inline cvar_t r_skycolor{"r_skycolor", "4"};

// Detail.
inline cvar_t r_aliastransbase{"r_aliastransbase", "200"};
// Scaled by SetMeshDetail along with the base, so a change of either waits until the view is next
// worked out.
inline cvar_t r_aliastransadj{"r_aliastransadj", "100"};
inline cvar_t d_subdiv16{"d_subdiv16", "1"};
// The finest mip level allowed, clamped to the levels that exist.
inline cvar_t d_mipcap{"d_mipcap", "0"};
// Multiplies all three mip thresholds, which stand at 1, 0.4 and 0.2.
inline cvar_t d_mipscale{"d_mipscale", "1"};

// Budgets. The first two take effect with the next level.
inline cvar_t r_maxsurfs{"r_maxsurfs", "0"};
inline cvar_t r_maxedges{"r_maxedges", "0"};
inline cvar_t r_maxparticles{"r_maxparticles", "512"};

// Reports.
inline cvar_t r_speeds{"r_speeds", "0"};
inline cvar_t r_dspeeds{"r_dspeeds", "0"};
inline cvar_t r_timegraph{"r_timegraph", "0"};
// In rows; R_DrawGraphBar cuts it to what the view has room for.
inline cvar_t r_graphheight{"r_graphheight", "10"};
inline cvar_t r_polymodelstats{"r_polymodelstats", "0"};
inline cvar_t r_numsurfs{"r_numsurfs", "0"};
inline cvar_t r_numedges{"r_numedges", "0"};
inline cvar_t r_reportsurfout{"r_reportsurfout", "0"};
inline cvar_t r_reportedgeout{"r_reportedgeout", "0"};
