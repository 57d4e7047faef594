// The effects that fill the pool: explosions, sparks, splashes, trails, and the swarm around an entity.

#include <cstdlib>

#include "client/state.h"
#include "model/normals.h"
#include "render/effects/particle_pool.h"
#include "render/effects/particles.h"

namespace {

constexpr int EXPLOSION_PARTICLES = 1024;

// Palette indexes, each the first of a few shades.
constexpr int BLOB_COLOR = 66;
constexpr int BLOB2_COLOR = 150;
constexpr int BLOOD_COLOR = 67;
constexpr int LAVA_COLOR = 224;
constexpr int TELEPORT_COLOR = 7;
constexpr int TRACER_COLOR = 52;
constexpr int TRACER2_COLOR = 230;
constexpr int TRACER3_COLOR = 152;

vec3_t avelocities[NUM_VERTEX_NORMALS]; // radians a second, of each particle of a swarm about its place
unsigned tracer_count;

// From 0 to count - 1.
int Random(int count)
{
    return std::rand() % count;
}

vec3_t Vector(int x, int y, int z)
{
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// A braced list is evaluated in order, so that the same numbers give the same vector with any compiler.
vec3_t RandomVector(int count)
{
    const int drawn[] = {Random(count), Random(count), Random(count)};
    return Vector(drawn[0], drawn[1], drawn[2]);
}

// From -reach to reach - 1 on each axis.
vec3_t Scatter(int reach)
{
    return RandomVector(2 * reach) - Vector(reach, reach, reach);
}

void Start(particle_t& particle, particle_type_t type, int color, double seconds)
{
    particle.type = type;
    particle.color = static_cast<uint8_t>(color);
    particle.die = static_cast<float>(cl.time + seconds);
}

// Calls `setup(particle, i)` for `count` particles, or for as many as are free.
template <typename setup_t>
void Spawn(int count, setup_t setup)
{
    for (int i = 0; i < count; i++) {
        particle_t* const particle = R_TakeParticle();
        if (!particle)
            return;
        setup(*particle, i);
    }
}

void Burst(particle_t& particle, vec3_t origin)
{
    particle.org = origin + Scatter(16);
    particle.vel = Scatter(256);
}

vec3_t SplashVelocity(vec3_t direction)
{
    VectorNormalize(direction);
    return direction * static_cast<float>(50 + Random(64));
}

// Tracers leave the line of flight to the left and the right in turn, and change their shade after every four.
void StartTracer(particle_t& particle, int color, vec3_t direction)
{
    constexpr float SPEED = 30;
    Start(particle, PARTICLE_STATIC, color + (tracer_count & 4 ? 8 : 0), 0.5);
    tracer_count++;
    const float speed = tracer_count & 1 ? SPEED : -SPEED;
    particle.vel = {speed * direction.y, -speed * direction.x, 0};
}

void StartTrailParticle(particle_t& particle, int kind, vec3_t point, vec3_t direction)
{
    particle.org = point;
    particle.vel = {};
    switch (kind) {
    case TRAIL_FIRE:
    case TRAIL_SMOKE: {
        const int stage = Random(4) + (kind == TRAIL_SMOKE ? 2 : 0); // smoke is fire that has cooled
        Start(particle, PARTICLE_FIRE, ramp3[stage], 2);
        particle.ramp = static_cast<float>(stage);
        particle.org += Scatter(3);
        break;
    }
    case TRAIL_BLOOD:
    case TRAIL_LIGHT_BLOOD:
        Start(particle, PARTICLE_GRAVITY, BLOOD_COLOR + Random(4), 2);
        particle.org += Scatter(3);
        break;
    case TRAIL_TRACER3:
        Start(particle, PARTICLE_STATIC, TRACER3_COLOR + Random(4), 0.3);
        particle.org += Scatter(8);
        break;
    default:
        StartTracer(particle, kind == TRAIL_TRACER ? TRACER_COLOR : TRACER2_COLOR, direction);
    }
}

} // namespace

void R_RocketTrail(vec3_t& start, vec3_t end, int kind)
{
    float spacing = 3; // the length that a particle accounts for
    if (kind >= TRAIL_DENSE) {
        kind -= TRAIL_DENSE;
        spacing = 1;
    }
    if (kind < TRAIL_FIRE || kind > TRAIL_TRACER3)
        return;
    if (kind == TRAIL_LIGHT_BLOOD)
        spacing += 3;

    vec3_t direction = end - start;
    float length = VectorNormalize(direction);
    while (length > 0) {
        particle_t* const particle = R_TakeParticle();
        if (!particle)
            return;
        StartTrailParticle(*particle, kind, start, direction);
        start += direction;
        length -= spacing;
    }
}

// The swarm is made anew in every frame. Its particles end too soon to need a velocity or a place in the ramp.
void R_EntityParticles(const entity_t& entity)
{
    constexpr float SWARM_RADIUS = 64;
    constexpr float ORBIT_RADIUS = 16;
    if (avelocities[0].x == 0) {
        for (vec3_t& speeds : avelocities)
            speeds = RandomVector(256) * 0.01f;
    }
    Spawn(NUM_VERTEX_NORMALS, [&](particle_t& particle, int i) {
        const auto yaw = static_cast<float>(cl.time * static_cast<double>(avelocities[i].x));
        const auto pitch = static_cast<float>(cl.time * static_cast<double>(avelocities[i].y));
        const vec3_t forward{std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw), -std::sin(pitch)};
        const vertex_normal_t& normal = r_avertexnormals[i];
        Start(particle, PARTICLE_EXPLODE, ramp1[0], 0.01);
        particle.org = entity.origin + vec3_t{normal[0], normal[1], normal[2]} * SWARM_RADIUS + forward * ORBIT_RADIUS;
    });
}

void R_ParticleExplosion(vec3_t origin)
{
    Spawn(EXPLOSION_PARTICLES, [&](particle_t& particle, int i) {
        Start(particle, i & 1 ? PARTICLE_EXPLODE : PARTICLE_EXPLODE2, ramp1[0], 5);
        particle.ramp = static_cast<float>(Random(4));
        Burst(particle, origin);
    });
}

void R_ParticleExplosion2(vec3_t origin, int first_color, int color_count)
{
    Spawn(EXPLOSION_PARTICLES / 2, [&](particle_t& particle, int i) {
        Start(particle, PARTICLE_BLOB, first_color + (color_count > 0 ? i % color_count : 0), 0.3);
        Burst(particle, origin);
    });
}

void R_BlobExplosion(vec3_t origin)
{
    Spawn(EXPLOSION_PARTICLES, [&](particle_t& particle, int i) {
        const double seconds = 1 + (std::rand() & 8) * 0.05;
        Start(particle, i & 1 ? PARTICLE_BLOB : PARTICLE_BLOB2, (i & 1 ? BLOB_COLOR : BLOB2_COLOR) + Random(6),
              seconds);
        Burst(particle, origin);
    });
}

void R_RunParticleEffect(vec3_t origin, vec3_t direction, int color, int count)
{
    if (count == EXPLOSION_PARTICLES) {
        R_ParticleExplosion(origin);
        return;
    }
    Spawn(count, [&](particle_t& particle, int) {
        const double seconds = 0.1 * Random(5);
        Start(particle, PARTICLE_SLOW_GRAVITY, (color & ~7) + Random(8), seconds);
        particle.org = origin + Scatter(8);
        particle.vel = direction * 15;
    });
}

// A square of 32 by 32 particles, 8 units apart, that rise and spread.
void R_LavaSplash(vec3_t origin)
{
    constexpr int SIDE = 32;
    Spawn(SIDE * SIDE, [&](particle_t& particle, int n) {
        const double seconds = 2 + Random(32) * 0.02;
        Start(particle, PARTICLE_SLOW_GRAVITY, LAVA_COLOR + Random(8), seconds);
        const int x = (n % SIDE - SIDE / 2) * 8 + Random(8);
        const int y = (n / SIDE - SIDE / 2) * 8 + Random(8);
        particle.org = origin + Vector(x, y, Random(64));
        particle.vel = SplashVelocity(Vector(x, y, 256));
    });
}

// A grid that fills a player's box, 4 units apart, and flies apart.
void R_TeleportSplash(vec3_t origin)
{
    constexpr int SIDE = 8;
    constexpr int HEIGHT = 14;
    Spawn(SIDE * SIDE * HEIGHT, [&](particle_t& particle, int n) {
        const double seconds = 0.2 + Random(8) * 0.02;
        Start(particle, PARTICLE_SLOW_GRAVITY, TELEPORT_COLOR + Random(8), seconds);
        const int x = n / (SIDE * HEIGHT) * 4 - 16;
        const int y = n / HEIGHT % SIDE * 4 - 16;
        const int z = n % HEIGHT * 4 - 24;
        particle.org = origin + Vector(x, y, z) + RandomVector(4);
        particle.vel = SplashVelocity(Vector(y, x, z)); // crosswise, which gives the cloud a twist
    });
}

void R_ParseParticleEffect()
{
    constexpr int EXPLOSION_COUNT = 255;
    const vec3_t origin = MSG_ReadPosition();
    vec3_t direction;
    for (int axis = 0; axis < 3; axis++)
        direction[axis] = static_cast<float>(MSG_ReadChar()) / 16;
    const int count = MSG_ReadByte();
    const int color = MSG_ReadByte();
    R_RunParticleEffect(origin, direction, color, count == EXPLOSION_COUNT ? EXPLOSION_PARTICLES : count);
}
