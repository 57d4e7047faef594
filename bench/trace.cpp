// A player's box, moved through the sample's large level and its entities from places all over it.

#include <random>

#include "measure.h"
#include "model/model.h"
#include "server/collision.h"
#include "server/level.h"
#include "server/state.h"
#include "support/engine.h"

namespace {

constexpr int TRACES = 1000;
constexpr vec3_t MINS{-16, -16, -24};
constexpr vec3_t MAXS{16, 16, 32};

// The same moves on every run, each from a place where the box is free.
std::vector<std::pair<vec3_t, vec3_t>> Moves(float length)
{
    std::minstd_rand random;
    const auto inside = [&](vec3_t low, vec3_t high) {
        for (int axis = 0; axis < 3; axis++)
            low[axis] += (high[axis] - low[axis]) * static_cast<float>(random() % 1024) / 1024;
        return low;
    };

    std::vector<std::pair<vec3_t, vec3_t>> moves;
    while (moves.size() < TRACES) {
        const vec3_t start = inside(sv.world_model->mins, sv.world_model->maxs);
        vec3_t direction = inside({-1, -1, -0.25f}, {1, 1, 0.25f});
        VectorNormalize(direction);
        if (!SV_Move(start, MINS, MAXS, start, TRACE_NORMAL, nullptr).start_solid)
            moves.emplace_back(start, start + direction * length);
    }
    return moves;
}

void BoxTrace(benchmark::State& state, float length)
{
    const Engine engine{GameData::Sample(), {"-dedicated"}};
    SV_SpawnServer("works");
    const auto moves = Moves(length);

    const auto trace_all = [&] {
        for (const auto& [start, end] : moves)
            benchmark::DoNotOptimize(SV_Move(start, MINS, MAXS, end, TRACE_NORMAL, nullptr));
    };
    Measure(state, trace_all, TRACES);
}

} // namespace

BENCHMARK_CAPTURE(BoxTrace, step, 5)->Iterations(20);   // a frame's run
BENCHMARK_CAPTURE(BoxTrace, far, 2048)->Iterations(20); // until it hits something
