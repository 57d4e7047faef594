// One view, from start to finish. The world and the brush entities come first and fill every pixel and the z-buffer;
// meshes, sprites and particles are then drawn against it.

#include "render/frame.h"

#include <cstdint>

#include "client/state.h"
#include "client/view.h"
#include "core/console.h"
#include "core/fixed.h"
#include "core/hunk.h"
#include "core/system.h"
#include "platform/video.h"
#include "render/effects/particles.h"
#include "render/entity_list.h"
#include "render/reports.h"
#include "render/variables.h"
#include "render/warp.h"
#include "render/world/edge_phase.h"
#include "render/world/walk.h"

namespace {

// The view's large buffers are on the stack, so it must not be drawn from much deeper than start-up ran.
// A sanitizer pads every caller's frame to several times its size.
#ifdef KELVO_SANITIZED
constexpr uintptr_t FRAME_GROWTH = 4;
#else
constexpr uintptr_t FRAME_GROWTH = 1;
#endif
constexpr uintptr_t STACK_SLACK_BELOW = 10024 * FRAME_GROWTH;
constexpr uintptr_t STACK_SLACK_ABOVE = 9976 * FRAME_GROWTH;

uintptr_t r_stack_start;

// The frame's address, since a sanitizer may keep a local variable away from the stack.
[[gnu::noinline]] uintptr_t StackPosition()
{
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

// Not inlined: its buffers must not count in the caller's stack check.
[[gnu::noinline]] void R_RenderViewBody()
{
    if (!cl_entities[0].model || !cl.world_model)
        Sys_Error("R_RenderView: NULL worldmodel");

    uint8_t r_warpbuffer[WARP_WIDTH * WARP_HEIGHT];
    R_LimitParticles(ToInt(r_maxparticles.value));
    R_StartTiming();
    R_SetupFrame(r_warpbuffer);
    R_MarkVisibleLeaves();

    R_DrawEdgePhase();
    R_BeginPhase(PHASE_ENTITIES);
    R_DrawVisibleEntities();
    R_BeginPhase(PHASE_WEAPON);
    R_DrawWeaponModel();
    R_BeginPhase(PHASE_PARTICLES);
    R_DrawParticles();
    R_BeginPhase(PHASE_FINISH);

    if (r_dowarp)
        D_WarpScreen();
    V_SetContentsColor(r_viewleaf->contents);
    R_Report();
}

} // namespace

void R_RecordStackStart()
{
    r_stack_start = StackPosition();
}

void R_RenderView()
{
    if (StackPosition() - r_stack_start + STACK_SLACK_BELOW > STACK_SLACK_BELOW + STACK_SLACK_ABOVE)
        Sys_Error("R_RenderView: called without enough stack");
    if (Hunk_LowMark() % 4 != 0)
        Sys_Error("Hunk is missaligned");
    R_RenderViewBody();
}

// Times one turn on the spot.
void R_TimeRefresh_f()
{
    constexpr int VIEWS = 128;

    if (cls.state != CONN_CONNECTED || cls.signon != SIGNON_DONE || !cl.world_model) {
        Con_Printf("timerefresh: no level is running\n");
        return;
    }

    const int start_yaw = ToInt(r_refdef.view_angles[YAW]);
    const double start = Sys_FloatTime();
    for (int i = 0; i < VIEWS; i++) {
        r_refdef.view_angles[YAW] = static_cast<float>(i) * (360.0f / VIEWS);
        R_RenderView();
        VID_Update(&r_refdef.vrect);
    }
    const double time = Sys_FloatTime() - start;
    Con_Printf("%f seconds (%f fps)\n", time, VIEWS / time);
    r_refdef.view_angles[YAW] = static_cast<float>(start_yaw);
}
