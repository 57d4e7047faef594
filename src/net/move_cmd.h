// One frame's wish to move, as the client builds it and the server keeps it.

#pragma once

#include "core/vec3.h"

struct move_cmd_t {
    vec3_t view_angles;
    float forward_move; // units per second
    float side_move;    // to the right
    float up_move;
};
