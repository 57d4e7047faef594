// A particle's record, for the effects that make them.

#pragma once

#include <cstdint>

#include "core/vec3.h"

enum particle_type_t {
    PARTICLE_STATIC, // keeps its velocity
    PARTICLE_GRAVITY,
    PARTICLE_SLOW_GRAVITY,
    PARTICLE_FIRE,     // rises, through ramp3
    PARTICLE_EXPLODE,  // speeds up, through ramp1
    PARTICLE_EXPLODE2, // slows down, through ramp2
    PARTICLE_BLOB,     // speeds up
    PARTICLE_BLOB2,    // slows down sideways
};

struct particle_t {
    vec3_t org;
    uint8_t color;
    particle_t* next;
    vec3_t vel;
    float ramp; // how far it is through its kind's colours
    float die;  // client time
    particle_type_t type;
};

// The colours that a particle passes through. It ends with the last.
constexpr uint8_t ramp1[] = {111, 109, 107, 105, 103, 101, 99, 97};
constexpr uint8_t ramp2[] = {111, 110, 109, 108, 107, 106, 104, 102};
constexpr uint8_t ramp3[] = {109, 107, 6, 5, 4, 3};

// Makes a free record active, with all that it last held. Null when none is free.
particle_t* R_TakeParticle();
