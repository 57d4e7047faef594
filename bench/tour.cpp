// The large level from its start to its exit, with monsters and effects: see support/tour.h.

#include "support/tour.h"

#include <dlfcn.h>

#include "client/state.h"
#include "core/scoped_value.h"
#include "core/text.h"
#include "host/frame.h"
#include "measure.h"
#include "net/player_stats.h"
#include "support/program.h"

namespace {

thread_local bool counting_allocations;
int own_allocations;
int sdl_allocations;

// What the C and C++ libraries allocate, they do for the engine.
void CountAllocation(const void* caller)
{
    if (!counting_allocations)
        return;
    Dl_info library{};
    const bool in_sdl =
        dladdr(caller, &library) && std::string_view{library.dli_fname}.find("libSDL") != std::string::npos;
    (in_sdl ? sdl_allocations : own_allocations)++;
}

// The mean frame of "timedemo".
void TourTimedDemo(benchmark::State& state)
{
    Engine engine;
    const int frames = RecordWorksTour(engine).frames;
    engine.Run("timedemo tour");
    engine.AwaitSignon();
    const auto play = [&] {
        for (int frame = 0; frame < frames; frame++)
            Host_Frame(WorksTour::FRAME_SECONDS);
    };
    Measure(state, play, frames);
    if (!cls.demo_playback)
        state.SkipWithError("the demo ended early");
    state.SetLabel(std::to_string(frames) + " frames; " + std::to_string(cl.stats[STAT_KILLED_MONSTERS]) + " kills");
}

// Played, not replayed: with the server, and with sound.
void TourAllocations(benchmark::State& state)
{
    Engine engine{GameData::Sample(), {}};
    engine.Map("works");
    int frames = 0;
    for ([[maybe_unused]] auto iteration : state) {
        for (WorksTour tour{engine}; tour.Steer(); frames++) {
            const scoped_value_t counting{counting_allocations, true};
            Host_Frame(WorksTour::FRAME_SECONDS);
        }
    }
    state.SetLabel("in " + std::to_string(frames) + " frames: " + std::to_string(own_allocations) +
                   " of the engine's own; " + std::to_string(sdl_allocations) + " of SDL's");
}

// The peak of the real program while it plays the demo, with sound.
void TourResident(benchmark::State& state)
{
    Engine engine;
    const tour_demo_t demo = RecordWorksTour(engine);
    Kelvo kelvo{GameData::Sample().Add("tour.dem", demo.bytes)};
    kelvo.command = {"time", "--format=%M", "--output=kilobytes", DESKTOP_PROGRAM};
    for ([[maybe_unused]] auto iteration : state)
        if (kelvo.Run("timedemo tour" + Wait(demo.frames) + QUIT).status != 0)
            state.SkipWithError("the program failed");
    state.SetLabel(va("%.1f MB", std::atof(kelvo.dir.Read("kilobytes").c_str()) * 1024 / 1e6));
}

BENCHMARK(TourTimedDemo)->Iterations(1);
BENCHMARK(TourAllocations)->Iterations(1);
BENCHMARK(TourResident)->Iterations(1);

} // namespace

// These stand in for the C library's, in the whole process.
extern "C" {

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);

void* malloc(size_t size)
{
    CountAllocation(__builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    CountAllocation(__builtin_return_address(0));
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size)
{
    CountAllocation(__builtin_return_address(0));
    return __libc_realloc(block, size);
}

} // extern "C"
