// The cost of one statement of the game program, in a loop of float arithmetic, comparisons and jumps.

#include "vm/interpreter.h"

#include "assets/program.h"
#include "measure.h"
#include "support/core.h"
#include "vm/program.h"
#include "vm/tables.h"

namespace {

void Loop()
{
    using namespace assets::prog;
    const num_t i = Local(0);
    const num_t sum = Local(0);
    const auto is_left = [&] { return i < 5000; };
    While(is_left, [&] {
        sum = sum * 0.5 + i / 3;
        If(sum >= 100, [&] { sum -= 100; });
        i += 1;
    });
}

void InterpreterStatement(benchmark::State& state)
{
    assets::program_t program;
    const function_ref_t loop{program.Add("loop", Loop)};
    const Core core{GameData{}.Add("progs.dat", program.Bytes())};
    PR_LoadProgs();

    PR_ExecuteProgram(loop);
    const int statements = PR_FunctionAt(loop)->profile;
    const auto run = [&] { PR_ExecuteProgram(loop); };
    Measure(state, run, statements);
}
BENCHMARK(InterpreterStatement)->Iterations(20);

} // namespace
