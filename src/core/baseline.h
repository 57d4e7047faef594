// An entity's state as the sign-on tells it. Updates carry only what differs from this.

#pragma once

#include "core/vec3.h"

struct baseline_t {
    vec3_t origin;
    vec3_t angles;
    int model_index;
    int frame;
    int colormap;
    int skin;
    int effects;
};
