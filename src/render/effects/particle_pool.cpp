// The pool of particles, and their life from frame to frame: each is drawn as a small square, then moved and aged.

#include "render/effects/particle_pool.h"

#include <algorithm>

#include "client/state.h"
#include "core/arguments.h"
#include "core/fixed.h"
#include "core/hunk.h"
#include "core/text.h"
#include "render/effects/particles.h"
#include "render/variables.h"
#include "render/view.h"

namespace {

constexpr float NEAREST_DEPTH = 8;
constexpr double GRAVITY_SHARE = 0.05; // particles fall far more slowly than bodies
constexpr float EXPIRED = -1;

std::span<particle_t> particles;
int r_numparticles; // those of the pool that may be used
particle_t* free_particles;
particle_t* active_particles;

// The view's axes, scaled to pixels.
struct particle_view_t {
    vec3_t r_pright, r_pup, r_ppn;
};

// What one frame's time amounts to.
struct frame_steps_t {
    float frametime;
    float time1, time2, time3; // steps along the ramps of fire and of the two kinds of explosion
    float dvel;                // the share by which an explosion speeds up
    float grav;                // the downward speed gained
};

// Around a frame's particles, for a rasterizer that has something to prepare. Ours has not.
void D_StartParticles() {}
void D_EndParticles() {}

int NearestPixel(float coordinate)
{
    return ToInt(static_cast<double>(coordinate) + 0.5);
}

void D_DrawParticle(const particle_t& particle, const particle_view_t& view)
{
    const vec3_t local = particle.org - r_origin;
    const float depth = Dot(local, view.r_ppn);
    if (!(depth >= NEAREST_DEPTH))
        return;

    const float zi = 1 / depth;
    const int u = NearestPixel(xcenter + zi * Dot(local, view.r_pright));
    const int v = NearestPixel(ycenter - zi * Dot(local, view.r_pup));
    if (u < d_vrectx || u > d_vrectright_particle || v < d_vrecty || v > d_vrectbottom_particle)
        return;

    const auto izi = static_cast<int16_t>(ToFixed<15>(zi));
    const int size = std::min(std::max(izi >> d_pix_shift, d_pix_min), d_pix_max);
    const int end_row = v + (size << d_y_aspect_shift);
    const uint8_t color = particle.color;
    for (int row = v; row < end_row; row++) {
        uint8_t* const pixels = d_viewbuffer + d_scantable[row] + u;
        int16_t* const depths = zspantable[row] + u;
        for (int i = 0; i < size; i++) {
            if (depths[i] <= izi) {
                depths[i] = izi;
                pixels[i] = color;
            }
        }
    }
}

// A demo's time may run backward, and take the particle to before its first colour.
void AdvanceRamp(particle_t& particle, std::span<const uint8_t> colors, float step)
{
    particle.ramp += step;
    const int index = std::max(ToInt(particle.ramp), 0);
    if (index < std::ssize(colors))
        particle.color = colors[index];
    else
        particle.die = EXPIRED;
}

void Move(particle_t& p, const frame_steps_t& steps)
{
    p.org += p.vel * steps.frametime;
    switch (p.type) {
    case PARTICLE_STATIC:
        return;
    case PARTICLE_FIRE:
        AdvanceRamp(p, ramp3, steps.time1);
        p.vel.z += steps.grav;
        return;
    case PARTICLE_EXPLODE:
        AdvanceRamp(p, ramp1, steps.time2);
        p.vel *= 1 + steps.dvel;
        break;
    case PARTICLE_EXPLODE2:
        AdvanceRamp(p, ramp2, steps.time3);
        p.vel *= 1 - steps.frametime;
        break;
    case PARTICLE_BLOB:
        p.vel *= 1 + steps.dvel;
        break;
    case PARTICLE_BLOB2:
        p.vel.x *= 1 - steps.dvel;
        p.vel.y *= 1 - steps.dvel;
        break;
    case PARTICLE_GRAVITY:
    case PARTICLE_SLOW_GRAVITY:
        break;
    }
    p.vel.z -= steps.grav;
}

frame_steps_t FrameSteps()
{
    const auto frametime = static_cast<float>(cl.time - cl.old_time);
    const auto fall = static_cast<double>(frametime * Cvar_VariableValue("sv_gravity"));
    return {
        .frametime = frametime,
        .time1 = frametime * 5,
        .time2 = frametime * 10,
        .time3 = frametime * 15,
        .dvel = frametime * 4,
        .grav = static_cast<float>(fall * GRAVITY_SHARE),
    };
}

// Moves the head of the list `from` to the head of the list `to`.
particle_t* Relink(particle_t*& from, particle_t*& to)
{
    particle_t* const particle = from;
    from = particle->next;
    particle->next = to;
    to = particle;
    return particle;
}

} // namespace

void R_InitParticles()
{
    const char* const given = COM_ParmValue("-particles");
    r_numparticles = std::max(given ? K_atoi(given) : ToInt(r_maxparticles.value), 0);
    particles = Hunk_AllocArray<particle_t>(r_numparticles, "particles");
}

void R_ClearParticles()
{
    active_particles = nullptr;
    free_particles = nullptr;
    for (int i = r_numparticles - 1; i >= 0; i--) {
        particles[i].next = free_particles;
        free_particles = &particles[i];
    }
}

void R_LimitParticles(int budget)
{
    budget = std::clamp<int>(budget, 0, std::ssize(particles));
    if (budget == r_numparticles)
        return;
    r_numparticles = budget;
    R_ClearParticles();
}

particle_t* R_TakeParticle()
{
    return free_particles ? Relink(free_particles, active_particles) : nullptr;
}

void R_DrawParticles()
{
    if (!active_particles)
        return;

    D_StartParticles();
    const particle_view_t view{vright * xscaleshrink, vup * yscaleshrink, vpn};
    const frame_steps_t steps = FrameSteps();
    for (particle_t** link = &active_particles; *link;) {
        particle_t& particle = **link;
        if (static_cast<double>(particle.die) >= cl.time) {
            D_DrawParticle(particle, view);
            Move(particle, steps);
            link = &particle.next;
        } else {
            Relink(*link, free_particles);
        }
    }
    D_EndParticles();
}
