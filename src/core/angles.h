// Angles in degrees, and the axes that they stand for.

#pragma once

#include "core/vec3.h"

struct axes_t {
    vec3_t forward;
    vec3_t right;
    vec3_t up;
};

axes_t AngleVectors(vec3_t angles);

// Wraps into [0, 360), in steps of 1/65536 of a turn.
float anglemod(float degrees);
