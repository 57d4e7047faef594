// The program's entry: the heap, and the loop that hands the host its time.

#include <csignal>
#include <cstdlib>

#include "client/state.h"
#include "core/arguments.h"
#include "core/system.h"
#include "host/frame.h"
#include "host/startup.h"
#include "net/vcr.h"
#include "platform/delay.h"

namespace {

constexpr int HEAP_BYTES = 10 * 1024 * 1024;
constexpr double FIRST_FRAME_SECONDS = 0.1;

cvar_t sys_nostdout{"sys_nostdout", "0"};

[[noreturn]] void RunFrames()
{
    double reference = Sys_FloatTime() - FIRST_FRAME_SECONDS; // time up to here has been handed over
    for (;;) {
        const double now = Sys_FloatTime();
        double elapsed = now - reference;

        // A dedicated server runs in even ticks, which is also what lets a recording of it be replayed.
        if (cls.state == CONN_DEDICATED) {
            const double tick = Host_DedicatedTick(elapsed, VCR_Replaying());
            if (tick < 0) {
                Sys_Sleep(1);
                continue;
            }
            elapsed = tick;
        }

        const bool stalled = elapsed > static_cast<double>(sys_ticrate.value * 2);
        reference = stalled ? now : reference + elapsed;
        Host_Frame(static_cast<float>(elapsed));
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGFPE, SIG_IGN);

    void* heap = std::malloc(HEAP_BYTES);
    if (!heap)
        Sys_Error("Couldn't allocate a heap of %i bytes", HEAP_BYTES);

    COM_InitArgv(argc, argv);
    Host_Init({.argc = com_argc, .argv = com_argv, .membase = heap, .memsize = HEAP_BYTES});
    Cvar_RegisterVariable(sys_nostdout);
    RunFrames();
}
