// For players who do not look with the mouse: the view's pitch finds its own way to the slope of the floor. Looking up
// or down stops that, and running forward for a moment starts it again.

#include <cmath>

#include "client/buttons.h"
#include "client/state.h"
#include "client/view.h"
#include "client/view_parts.h"
#include "core/host_state.h"

namespace {

void AwaitForwardRun(float seconds)
{
    if (std::abs(cl.last_cmd.forward_move) < cl_forwardspeed.value)
        cl.drift_move = 0;
    else
        cl.drift_move += seconds;

    if (cl.drift_move > v_centermove.value)
        V_StartPitchDrift();
}

void Drift(float seconds)
{
    float& pitch = cl.view_angles[PITCH];
    const float way = cl.ideal_pitch - pitch;
    const float step = seconds * cl.pitch_velocity;
    if (way == 0 || step > std::abs(way)) {
        pitch = cl.ideal_pitch;
        cl.pitch_velocity = 0;
        return;
    }
    pitch += way > 0 ? step : -step;
    cl.pitch_velocity += seconds * v_centerspeed.value;
}

} // namespace

void V_StartPitchDrift()
{
    if (cl.last_stop == cl.time)
        return; // something stops it in every frame
    if (cl.no_drift || cl.pitch_velocity == 0) {
        cl.pitch_velocity = v_centerspeed.value;
        cl.no_drift = false;
        cl.drift_move = 0;
    }
}

void V_StopPitchDrift()
{
    cl.last_stop = cl.time;
    cl.no_drift = true;
    cl.pitch_velocity = 0;
}

void V_DriftPitchTowardIdeal()
{
    if (noclip_anglehack || !cl.on_ground || cls.demo_playback) {
        cl.drift_move = 0;
        cl.pitch_velocity = 0;
    } else if (cl.no_drift) {
        AwaitForwardRun(static_cast<float>(host_frametime));
    } else {
        Drift(static_cast<float>(host_frametime));
    }
}
