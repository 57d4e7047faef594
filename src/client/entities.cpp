// Frames come more often than a demo's messages, so the client runs a little behind and draws each entity between its
// two latest positions. With a local server there is a message for every frame, and the latest position is drawn.

#include "client/entities.h"

#include <cmath>
#include <cstdlib>

#include "client/chase.h"
#include "client/lights.h"
#include "client/state.h"
#include "core/angles.h"
#include "core/console.h"
#include "model/mesh.h"
#include "model/model.h"
#include "net/player_stats.h"
#include "render/effects/particles.h"
#include "render/render.h"
#include "server/state.h"

namespace {

constexpr double MAX_MESSAGE_GAP = 0.1; // seconds; after a longer one, only the end of the way is shown
constexpr float CLOCK_SLACK = 0.01f;    // of the gap: by so much the clock may leave it before it is set right
constexpr float TELEPORT_DISTANCE = 100;
constexpr double SPIN_DEGREES_PER_SECOND = 100;

constexpr vec3_t LIGHT_RISE = {0, 0, 16};
constexpr int DIM_RADIUS = 200;
constexpr int BRIGHT_RADIUS = 400;
constexpr int FLICKER_MASK = 31; // up to so much is added to a radius

constexpr float MUZZLE_DISTANCE = 18;
constexpr float MUZZLE_MIN_LIGHT = 32;
constexpr double MUZZLE_SECONDS = 0.1;

// These lights are lit anew in every frame, and must be out by the next.
constexpr double GLOW_SECONDS = 0.001;
constexpr double FIRE_SECONDS = 0.01;

// A model leaves the first trail whose flag it has.
constexpr struct {
    int flag;
    int kind;
} TRAILS[] = {
    {MODEL_FLAG_BLOOD_TRAIL, TRAIL_BLOOD}, {MODEL_FLAG_LIGHT_BLOOD_TRAIL, TRAIL_LIGHT_BLOOD},
    {MODEL_FLAG_TRACER, TRAIL_TRACER},     {MODEL_FLAG_TRACER2, TRAIL_TRACER2},
    {MODEL_FLAG_FIRE_TRAIL, TRAIL_FIRE},   {MODEL_FLAG_SMOKE_TRAIL, TRAIL_SMOKE},
    {MODEL_FLAG_TRACER3, TRAIL_TRACER3},
};

// How far cl.time is from the previous message (0) to the latest (1). It is moved when it has left that span.
float CL_LerpFraction()
{
    auto& [latest, previous] = cl.server_time;
    auto gap = static_cast<float>(latest - previous);
    if (gap == 0 || std::isnan(gap) || cl_nolerp.value != 0 || cls.time_demo || sv.active) {
        cl.time = latest;
        return 1;
    }
    if (static_cast<double>(gap) > MAX_MESSAGE_GAP) {
        previous = latest - MAX_MESSAGE_GAP;
        gap = static_cast<float>(MAX_MESSAGE_GAP);
    }

    const auto fraction = static_cast<float>((cl.time - previous) / static_cast<double>(gap));
    if (fraction >= 0 && fraction <= 1)
        return fraction;
    if (fraction < 0) {
        if (fraction < -CLOCK_SLACK)
            cl.time = previous;
        return 0;
    }
    if (fraction > 1 + CLOCK_SLACK || std::isnan(fraction))
        cl.time = latest;
    return 1;
}

vec3_t Lerp(const vec3_t (&received)[2], float fraction)
{
    return VectorMA(received[1], fraction, received[0] - received[1]);
}

// Turns the shorter way round.
vec3_t LerpAngles(const vec3_t (&received)[2], float fraction)
{
    vec3_t turn = received[0] - received[1];
    for (int axis = 0; axis < 3; axis++) {
        if (turn[axis] > 180)
            turn[axis] -= 360;
        else if (turn[axis] < -180)
            turn[axis] += 360;
    }
    return VectorMA(received[1], fraction, turn);
}

bool HasTeleported(const entity_t& entity)
{
    const vec3_t step = entity.origin_received[0] - entity.origin_received[1];
    return std::abs(step.x) > TELEPORT_DISTANCE || std::abs(step.y) > TELEPORT_DISTANCE ||
           std::abs(step.z) > TELEPORT_DISTANCE;
}

void Place(entity_t& entity, float fraction)
{
    if (entity.snap) {
        entity.origin = entity.origin_received[0];
        entity.angles = entity.angles_received[0];
        entity.snap = false;
        return;
    }
    if (HasTeleported(entity))
        fraction = 1;
    entity.origin = Lerp(entity.origin_received, fraction);
    entity.angles = LerpAngles(entity.angles_received, fraction);
}

float Flickering(int radius)
{
    return static_cast<float>(radius + (std::rand() & FLICKER_MASK));
}

// An entity has one light, keyed by its number: of several effects, the last one's stays.
void StartEffects(const entity_t& entity, int number)
{
    if (entity.effects & EFFECT_PARTICLE_FIELD)
        R_EntityParticles(entity);
    if (entity.effects & EFFECT_MUZZLE_FLASH) {
        const vec3_t muzzle =
            VectorMA(entity.origin + LIGHT_RISE, MUZZLE_DISTANCE, AngleVectors(entity.angles).forward);
        CL_StartLight(number, muzzle, Flickering(DIM_RADIUS), MUZZLE_SECONDS).min_light = MUZZLE_MIN_LIGHT;
    }
    if (entity.effects & EFFECT_BRIGHT_LIGHT)
        CL_StartLight(number, entity.origin + LIGHT_RISE, Flickering(BRIGHT_RADIUS), GLOW_SECONDS);
    if (entity.effects & EFFECT_DIM_LIGHT)
        CL_StartLight(number, entity.origin, Flickering(DIM_RADIUS), GLOW_SECONDS);
}

void LeaveTrail(const entity_t& entity, int number, vec3_t from)
{
    for (const auto [flag, kind] : TRAILS) {
        if (entity.model->flags & flag) {
            R_RocketTrail(from, entity.origin, kind);
            if (kind == TRAIL_FIRE)
                CL_StartLight(number, entity.origin, DIM_RADIUS, FIRE_SECONDS);
            return;
        }
    }
}

// An entity that the latest message left out loses its model, until it is heard of again.
bool IsPresent(entity_t& entity)
{
    if (!entity.model) {
        if (entity.snap)
            R_RemoveEfrags(entity);
        return false;
    }
    if (entity.last_msg_time != cl.server_time[0])
        entity.model = nullptr;
    return entity.model != nullptr;
}

} // namespace

void CL_InterpolateEntities()
{
    const float fraction = CL_LerpFraction();
    cl.velocity = Lerp(cl.velocity_received, fraction);
    if (cls.demo_playback)
        cl.view_angles = LerpAngles(cl.demo_angles, fraction);
    const float spin = anglemod(static_cast<float>(SPIN_DEGREES_PER_SECOND * cl.time));

    cl_numvisedicts = 0;
    for (int number = 1; number < cl.num_entities; number++) {
        entity_t& entity = cl_entities[number];
        if (!IsPresent(entity))
            continue;

        const vec3_t last_drawn = entity.origin;
        Place(entity, fraction);
        if (entity.model->flags & MODEL_FLAG_ROTATE)
            entity.angles[YAW] = spin;
        StartEffects(entity, number);
        LeaveTrail(entity, number, last_drawn);

        const bool holds_the_eye = number == cl.view_entity && chase_active.value == 0;
        if (!holds_the_eye && cl_numvisedicts < MAX_VISEDICTS)
            cl_visedicts[cl_numvisedicts++] = &entity;
    }
}

void CL_ListEntities_f()
{
    for (int number = 0; number < cl.num_entities; number++) {
        const entity_t& entity = cl_entities[number];
        Con_Printf("%3i:", number);
        if (!entity.model) {
            Con_Printf("EMPTY\n");
            continue;
        }
        const auto at = [&](int axis) { return static_cast<double>(entity.origin[axis]); };
        const auto facing = [&](int axis) { return static_cast<double>(entity.angles[axis]); };
        Con_Printf("%s:%2i  (%5.1f,%5.1f,%5.1f) [%5.1f %5.1f %5.1f]\n", entity.model->name, entity.frame, at(0), at(1),
                   at(2), facing(PITCH), facing(YAW), facing(ROLL));
    }
}
