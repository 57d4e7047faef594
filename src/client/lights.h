// Dynamic lights: flashes and glows that last a moment.

#pragma once

#include "render/entity.h"

constexpr int NO_LIGHT_KEY = 0;

// A zeroed light: the one that has this key already, or else one that has gone out, or else the first.
dlight_t& CL_AllocDlight(int key);

// Takes a light as above, and lights it for `seconds` of client time.
dlight_t& CL_StartLight(int key, vec3_t origin, float radius, double seconds);
