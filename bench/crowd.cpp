// A whole host frame at 400 x 240 with 20 of the sample's monsters in view, with 512 particles, and with both.

#include "client/state.h"
#include "host/frame.h"
#include "measure.h"
#include "render/effects/particle_pool.h"
#include "render/view.h"
#include "sample/levels.h"
#include "support/engine.h"

namespace {

constexpr int FRAMES = 32;
constexpr int MONSTERS = 20;

struct crowd_t {
    double nearest, farthest; // the monsters' distances from the player; 0 for no monsters
    bool particles;
    bool ranks = false; // five stand side by side at each distance
};

// A plain hall. The monsters stand at even steps of distance, in four lines across the view.
assets::bytes_t Hall(const crowd_t& crowd)
{
    assets::level_t level = sample::FirstRoomSource();
    const std::string wall = level.brushes.front().sides.front().mapping.texture;
    level.brushes = assets::Room({-64, -768, 0}, {1088, 768, 192}, {wall});
    level.lights.clear();
    level.ambient = 120;
    level.entities = {{"player_start", {0, 0, 24}}};
    for (int i = 0; crowd.nearest > 0 && i < MONSTERS; i++) {
        const int line = i / 5;
        const double distance =
            std::lerp(crowd.nearest, crowd.farthest, crowd.ranks ? line / 3.0 : i / (MONSTERS - 1.0));
        const double across = (i * 2 % 5 - 2.4 + line * 0.25) * 0.3;
        level.entities.push_back({"warden", {distance, across * distance, 24}, {{"angle", "180"}}});
    }
    return assets::CompileLevel(level);
}

// Fills the pool with a cloud that hangs across the view.
void HangParticles()
{
    int i = 0;
    while (particle_t* particle = R_TakeParticle()) {
        const auto distance = static_cast<float>(30 + i % 97);
        particle->org = r_origin + vec3_t{1, (i % 32 - 16) / 20.0f, (i / 32 % 16 - 8) / 32.0f} * distance;
        particle->vel = {};
        particle->color = ramp1[i++ % std::size(ramp1)];
        particle->die = static_cast<float>(cl.time) + 60;
        particle->type = PARTICLE_BLOB;
    }
}

void Crowd(benchmark::State& state, crowd_t crowd)
{
    Engine engine{GameData::Sample().Add("maps/hall.bsp", Hall(crowd))};
    engine.Map("hall");
    engine.Run("notarget; god");
    engine.Pass(10); // until the console has risen and the messages have gone
    if (crowd.particles)
        HangParticles();
    Measure(state, [] { Host_Frame(Engine::FRAME_SECONDS); });

    const int expected = 1 + (crowd.nearest > 0 ? MONSTERS : 0); // the weapon is a mesh too
    if (r_amodels_drawn != expected)
        state.SkipWithError("a monster is out of view");
}

BENCHMARK_CAPTURE(Crowd, none, crowd_t{0, 0, false})->Iterations(FRAMES);
BENCHMARK_CAPTURE(Crowd, near, crowd_t{120, 240, false})->Iterations(FRAMES);
BENCHMARK_CAPTURE(Crowd, far, crowd_t{600, 900, false})->Iterations(FRAMES);
BENCHMARK_CAPTURE(Crowd, particles, crowd_t{0, 0, true})->Iterations(FRAMES);
BENCHMARK_CAPTURE(Crowd, all, crowd_t{120, 1000, true})->Iterations(FRAMES);
BENCHMARK_CAPTURE(Crowd, ranks, crowd_t{120, 720, true, true})->Iterations(FRAMES);

} // namespace
