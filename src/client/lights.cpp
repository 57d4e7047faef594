// The table of dynamic lights.

#include "client/lights.h"

#include <algorithm>

#include "client/client.h"

namespace {

bool HasGoneOut(const dlight_t& light)
{
    return static_cast<double>(light.die_time) < cl.time;
}

dlight_t& ChooseLight(int key)
{
    if (key != NO_LIGHT_KEY)
        for (dlight_t& light : cl_dlights)
            if (light.key == key)
                return light;

    for (dlight_t& light : cl_dlights)
        if (HasGoneOut(light))
            return light;
    return cl_dlights[0];
}

} // namespace

dlight_t& CL_AllocDlight(int key)
{
    return ChooseLight(key) = {.key = key};
}

dlight_t& CL_StartLight(int key, vec3_t origin, float radius, double seconds)
{
    dlight_t& light = CL_AllocDlight(key);
    light.origin = origin;
    light.radius = radius;
    light.die_time = static_cast<float>(cl.time + seconds);
    return light;
}

void CL_DecayLights()
{
    // Time that runs backward, as a demo's may, must not make a light grow without limit.
    const float elapsed = std::max(0.0f, static_cast<float>(cl.time - cl.old_time));
    for (dlight_t& light : cl_dlights)
        if (light.radius != 0 && !HasGoneOut(light))
            light.radius = std::max(0.0f, light.radius - light.decay * elapsed);
}
