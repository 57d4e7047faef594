// Looks into the particle pool.

#pragma once

#include <functional>
#include <vector>

#include "render/effects/particle_pool.h"
#include "render/effects/particles.h"

// The particles that `effect` makes in an empty pool, in order. The pool is handed out from its start, and one record
// goes to finding where that is.
inline std::vector<particle_t> Made(const std::function<void()>& effect)
{
    R_ClearParticles();
    int size = 0;
    while (R_TakeParticle())
        size++;

    R_ClearParticles();
    const particle_t* const before = R_TakeParticle();
    effect();
    const particle_t* const after = R_TakeParticle();
    return {before + 1, after ? after : before + size};
}
