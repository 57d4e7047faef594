// Runs a benchmark's work, so that it can be both timed and counted.
//
// Instructions are counted by callgrind, and only inside Measure. The count is the same on every run, so the number of
// iterations is fixed: register each benchmark with ->Iterations(n).

#pragma once

#include <valgrind/callgrind.h>

#include <benchmark/benchmark.h>

// `units` says how many of the things that the figure is given for (frames, statements) one call of `work` does.
template <typename work_t>
void Measure(benchmark::State& state, work_t work, double units = 1)
{
    CALLGRIND_START_INSTRUMENTATION;
    for ([[maybe_unused]] auto iteration : state)
        work();
    CALLGRIND_DUMP_STATS;
    CALLGRIND_STOP_INSTRUMENTATION;
    state.counters["units"] = units * static_cast<double>(state.iterations());
}
