// A whole host frame at 400 x 240, with the server and the blit.

#include "host/frame.h"

#include <numeric>

#include "measure.h"
#include "render/world/surface_cache.h"
#include "sample/levels.h"
#include "support/engine.h"

namespace {

constexpr int FRAMES = 64;

void MeasureFrames(benchmark::State& state, const assets::level_t& level, const char* settings, bool cold = false)
{
    Engine engine{GameData::Sample().Add("maps/measured.bsp", assets::CompileLevel(level))};
    engine.Run(settings);
    engine.Map("measured");
    engine.Pass(10); // until the console has risen and the messages have gone
    Measure(state, [=] {
        if (cold)
            D_FlushCaches();
        Host_Frame(Engine::FRAME_SECONDS);
    });
}

// Four walls, a floor and a ceiling under one lamp, seen from near a corner.
assets::level_t TexturedRoom()
{
    assets::level_t level;
    level.brushes = assets::Room({-256, -256, 0}, {256, 256, 192}, {"wall"});
    level.textures["wall"] = assets::image_t(64, 64);
    std::iota(level.textures["wall"].pixels.begin(), level.textures["wall"].pixels.end(), 0);
    level.lights.push_back({{0, 0, 128}, 255, 600});
    level.entities.push_back({"player_start", {-180, -120, 24}, {{"angle", "25"}}});
    return level;
}

constexpr const char* WORLD_ONLY = "viewsize 120; r_drawviewmodel 0";

void FrameWarm(benchmark::State& state)
{
    MeasureFrames(state, TexturedRoom(), WORLD_ONLY);
}

// Every face in view must be lit anew.
void FrameCold(benchmark::State& state)
{
    MeasureFrames(state, TexturedRoom(), WORLD_ONLY, true);
}

// As a player first sees it: with the status bar and the weapon.
void FrameWithWeapon(benchmark::State& state)
{
    MeasureFrames(state, TexturedRoom(), "");
}

// The most that this room can cost: the weapon, and no status bar to take rows from the view.
void FrameFullWithWeapon(benchmark::State& state)
{
    MeasureFrames(state, TexturedRoom(), "viewsize 120");
}

// As a player first sees it, in the large level's pillared hall: on its own, and with the rest of the level behind its
// walls.
void FrameHallAlone(benchmark::State& state)
{
    MeasureFrames(state, sample::FirstRoomSource(), "");
}

void FrameHallInLevel(benchmark::State& state)
{
    MeasureFrames(state, sample::WorksSource(), "");
}

BENCHMARK(FrameWarm)->Iterations(FRAMES);
BENCHMARK(FrameCold)->Iterations(FRAMES);
BENCHMARK(FrameWithWeapon)->Iterations(FRAMES);
BENCHMARK(FrameFullWithWeapon)->Iterations(FRAMES);
BENCHMARK(FrameHallAlone)->Iterations(FRAMES);
BENCHMARK(FrameHallInLevel)->Iterations(FRAMES);

} // namespace
