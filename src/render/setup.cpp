// Setting the renderer up: once at the start, once for each level, and once for each view.

#include <algorithm>

#include "client/state.h"
#include "client/view.h"
#include "core/angles.h"
#include "core/command.h"
#include "core/fixed.h"
#include "model/model.h"
#include "render/effects/particles.h"
#include "render/frame.h"
#include "render/reports.h"
#include "render/variables.h"
#include "render/warp.h"
#include "render/world/edge_phase.h"
#include "render/world/light.h"
#include "render/world/sky.h"
#include "render/world/surface_cache.h"
#include "server/state.h"
#include "ui/status_bar.h"

namespace {

// R_SetupFrame readies each view in steps that feed one another through globals. The eye's place
// gives the leaf, the leaf decides whether the view is warped, and that decides the view's
// rectangle and projection, from which the frustum and the target buffer follow. R_Init must have
// registered the variables and centred the view's axis before the first of these. R_NewMap drops
// what still points into the level before.
void D_Init()
{
    Cvar_RegisterVariables({&d_subdiv16, &d_mipcap, &d_mipscale});
}

// Some settings show what a player should not see.
void ForbidCheats()
{
    // Done at every view, so a value set in a game for several lasts no longer than the next view.
    if (cl.maxclients > 1)
        for (const cvar_t* variable : {&r_draworder, &r_fullbright, &r_ambient, &r_drawflat})
            Cvar_Set(variable->name, "0");
    // Without a server running here, the draw order is forced back as well, whatever maxclients
    // is.
    if (!sv.active)
        r_draworder.value = 0;
}

void SetupLight()
{
    r_refdef.ambient_light = std::max(ToInt(r_ambient.value), 0);

    static float cached_fullbright;
    // Cached surfaces have their light worked in, so a change of this setting shows only once they
    // are built again.
    if (r_fullbright.value != cached_fullbright) {
        cached_fullbright = r_fullbright.value;
        D_FlushCaches();
    }
    R_AnimateLight();
}

void PlaceEye()
{
    const axes_t axes = AngleVectors(r_refdef.view_angles);
    r_origin = r_refdef.view_org;
    vpn = axes.forward;
    vright = axes.right;
    vup = axes.up;

    // Has to be saved before the new leaf is found. In a level's first view it is null, from
    // R_NewMap, and so differs from any real leaf.
    r_oldviewleaf = r_viewleaf;
    r_viewleaf = Mod_PointInLeaf(r_origin, cl.world_model);
}

// The view of a frame that has been shrunk to fit the warp buffer.
void ShrinkViewForWarp()
{
    const auto frame_width = static_cast<float>(vid.width);
    const auto frame_height = static_cast<float>(vid.height);
    const float width = std::min(frame_width, static_cast<float>(vid.max_warp_width));
    const float height = std::min(width / frame_width * frame_height, static_cast<float>(vid.max_warp_height));

    const int lineadj = ToInt(height / frame_height * static_cast<float>(sb_lines));
    // Corrects for width and height shrinking unequally. A 640 x 480 frame with a limit of 320 x
    // 200 becomes 320 x 200, and the factor is 4/3 * 200/320 = 0.833. The vertical scale then
    // falls to 200/480 of the full one while the horizontal falls to 1/2. Had both halved, the
    // factor would be 1.
    const float aspect = frame_width / frame_height * vid.aspect * (height / width);
    R_ViewChanged({0, 0, ToInt(width), ToInt(height)}, lineadj, aspect);
}

void FitViewToBuffer()
{
    const bool was_warped = r_dowarp;
    // Relies on PlaceEye having found the leaf. Every contents value at or below CONTENTS_WATER
    // counts, not water alone.
    r_dowarp = r_waterwarp.value != 0 && r_viewleaf->contents <= CONTENTS_WATER;
    if (r_dowarp == was_warped && !r_viewchanged && lcd_x.value == 0)
        return;

    if (r_dowarp && (vid.width > vid.max_warp_width || vid.height > vid.max_warp_height))
        ShrinkViewForWarp();
    else
        R_ViewChanged({0, 0, vid.width, vid.height}, sb_lines, vid.aspect);
    // Must follow R_ViewChanged, which sets the flag. Left standing, it forces one more rebuild
    // after lcd_x is switched off.
    r_viewchanged = lcd_x.value != 0; // the row tables are now for alternate rows, which may not last
}

void SetupFrustum()
{
    view_clipplanes = R_TransformFrustum(r_origin, vright, vup, vpn);
    for (int side = 0; side < VIEW_SIDES; side++) {
        for (int axis = 0; axis < 3; axis++) {
            const bool toward_mins = view_clipplanes[side].normal[axis] < 0;
            // Indexes into a box stored as three minimums and then three maximums. The normals
            // point inward, so the innermost corner is the one farthest along the normal. For
            // signs -, +, + it is 0, 4, 5 and the outermost is 3, 1, 2. A box whose innermost
            // corner is behind the plane is wholly outside; one whose outermost is in front is
            // wholly inside.
            r_frustum_indexes[side].innermost[axis] = toward_mins ? axis : axis + 3;
            r_frustum_indexes[side].outermost[axis] = toward_mins ? axis + 3 : axis;
        }
    }
}

void D_SetupFrame(uint8_t* r_warpbuffer)
{
    d_viewbuffer = r_dowarp ? r_warpbuffer : vid.buffer;
    // Must agree with the row length that D_ViewChanged used for d_scantable.
    screenwidth = r_dowarp ? WARP_WIDTH : vid.row_bytes;
    d_minmip = std::clamp(ToInt(d_mipcap.value), 0, MIP_LEVELS - 1);
    d_scalemip = {d_mipscale.value, d_mipscale.value * 0.4f, d_mipscale.value * 0.2f};
    D_BeginCacheFrame();
}

} // namespace

void R_Init()
{
    R_RecordStackStart();
    R_InitWarpTables();

    Cmd_AddCommands({{"timerefresh", R_TimeRefresh_f}, {"pointfile", R_ReadPointFile_f}});
    Cvar_RegisterVariables({&r_draworder, &r_speeds,        &r_timegraph,      &r_graphheight,   &r_drawflat,
                            &r_ambient,   &r_clearcolor,    &r_waterwarp,      &r_skycolor,      &r_fastsky,
                            &r_fastturb,  &r_fullbright,    &r_drawentities,   &r_drawviewmodel, &r_polymodelstats,
                            &r_dspeeds,   &r_reportsurfout, &r_maxsurfs,       &r_numsurfs,      &r_reportedgeout,
                            &r_maxedges,  &r_numedges,      &r_aliastransbase, &r_aliastransadj, &r_maxparticles});
    // Replaces the "0" that both are declared with, and so has to come after their registration.
    Cvar_SetValue(r_maxedges.name, STACK_EDGES);
    Cvar_SetValue(r_maxsurfs.name, STACK_SURFACES);

    // SetScreenEdges divides by this and by 1 minus it, so it must lie strictly between 0 and 1.
    r_refdef.x_origin = 0.5f;
    r_refdef.y_origin = 0.5f;

    R_InitParticles();
    D_Init();
}

void R_NewMap()
{
    // A client that signs on again finds the level still loaded, with the fragments of its earlier visit.
    for (int i = 0; i <= cl.world_model->numleafs; i++)
        cl.world_model->leafs[i].efrags = nullptr;

    r_viewleaf = nullptr;
    R_ClearParticles();
    R_SetEdgeBudgets();
}

void R_SetupFrame(uint8_t* r_warpbuffer)
{
    // Comes before SetupLight, which reads r_ambient and r_fullbright.
    ForbidCheats();
    R_PrintEdgeListUse();
    SetupLight();

    r_framecount++;
    PlaceEye();
    FitViewToBuffer();
    // Needs the side normals that FitViewToBuffer may just have renewed, as well as the eye.
    SetupFrustum();
    R_SetSkyFrame();
    R_ResetCounters();
    D_SetupFrame(r_warpbuffer);
}
