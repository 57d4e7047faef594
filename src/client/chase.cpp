// The chase camera stands behind and above the eye, and is pitched so that the middle of its view is still the spot
// that the player aims at.

#include "client/chase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/state.h"
#include "core/angles.h"
#include "model/model.h"
#include "render/render.h"
#include "server/hull.h"

namespace {

constexpr float AIM_RANGE = 4096;

cvar_t chase_back{"chase_back", "100"};
cvar_t chase_up{"chase_up", "16"};
cvar_t chase_right{"chase_right", "0"};

// Where the level blocks the line, or else its end.
vec3_t Chase_TraceImpact(vec3_t start, vec3_t end)
{
    trace_t trace{.end_pos = end};
    const hull_t& hull = cl.world_model->hulls[0];
    SV_RecursiveHullCheck(hull, hull.first_clipnode, 0, 1, start, end, trace);
    return trace.end_pos;
}

} // namespace

void Chase_Init()
{
    Cvar_RegisterVariables({&chase_back, &chase_up, &chase_right, &chase_active});
}

void Chase_Update()
{
    const axes_t axes = AngleVectors(cl.view_angles);
    const vec3_t eye = r_refdef.view_org;

    const vec3_t to_target = Chase_TraceImpact(eye, VectorMA(eye, AIM_RANGE, axes.forward)) - eye;
    const float slope = to_target.z / std::max(Dot(to_target, axes.forward), 1.0f);
    r_refdef.view_angles[PITCH] = static_cast<float>(-std::atan(static_cast<double>(slope)) * 180 / std::numbers::pi);

    vec3_t chase_dest = eye - axes.forward * chase_back.value - axes.right * chase_right.value;
    chase_dest.z = eye.z + chase_up.value;
    r_refdef.view_org = chase_dest;
}
