// The frame, and the one place where a game that was ended by Host_Error or Host_EndGame is cleaned up.

#include "host/frame.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "audio/sound.h"
#include "client/client.h"
#include "core/command_buffer.h"
#include "core/console.h"
#include "core/errors.h"
#include "core/fixed.h"
#include "core/host_state.h"
#include "core/scoped_value.h"
#include "host/shutdown.h"
#include "net/net.h"
#include "platform/cd_audio.h"
#include "platform/input.h"
#include "render/render.h"
#include "server/clients.h"
#include "server/physics.h"
#include "server/receive.h"
#include "server/send.h"
#include "ui/screen.h"
#include "vm/interpreter.h"
#include "vm/system_vars.h"

namespace {

constexpr double FRAME_INTERVAL = 1.0 / 72;
constexpr double MIN_FRAME_SECONDS = 0.001;
constexpr double MAX_FRAME_SECONDS = 0.1;
constexpr int PROFILED_FRAMES = 1000;

int Milliseconds(double seconds)
{
    return ToInt(seconds * 1000);
}

// False while no frame is due.
bool Host_AdvanceFrameTime(float seconds)
{
    // The time of the last frame that ran. Refused calls still add to realtime, so short steps add
    // up: with calls 5 ms apart, those at 5 and 10 ms are refused and the one at 15 ms passes the
    // 13.9 ms limit. A timed demo runs without the limit.
    static double oldrealtime;
    realtime += static_cast<double>(seconds);
    if (!cls.time_demo && realtime - oldrealtime < FRAME_INTERVAL)
        return false;

    const double elapsed = realtime - std::exchange(oldrealtime, realtime);
    // A set host_framerate replaces the measured time. Otherwise a stall of 2 seconds moves the
    // game on by only 0.1.
    host_frametime = host_framerate.value > 0 ? static_cast<double>(host_framerate.value)
                                              : std::clamp(elapsed, MIN_FRAME_SECONDS, MAX_FRAME_SECONDS);
    return true;
}

void Host_PollConsoleInput()
{
    while (const char* line = Sys_ConsoleInput())
        Cbuf_AddText(line);
}

// The datagram is emptied first and the messages go out last, so that they carry what the clients'
// moves and the physics did in this frame.
void Host_RunServerFrame()
{
    pr_global_struct->frame_time = static_cast<float>(host_frametime);
    SV_ClearDatagram();
    SV_CheckForNewClients();
    SV_RunClients();
    if (SV_GameRuns())
        SV_Physics();
    SV_SendClientMessages();
}

void Simulate()
{
    Sys_SendKeyEvents();
    IN_Commands();
    Cbuf_Execute();
    NET_Poll();

    // A local server gets the move in time for this very frame.
    if (sv.active)
        CL_SendCmd();
    // These lines enter the buffer after Cbuf_Execute has run above, so they wait for a later
    // frame.
    Host_PollConsoleInput();
    if (sv.active)
        Host_RunServerFrame();
    if (!sv.active)
        CL_SendCmd();

    host_time += host_frametime;
    if (cls.state == CONN_CONNECTED)
        CL_ReadFromServer();
}

void UpdateSound()
{
    if (cls.signon == SIGNON_DONE) {
        S_Update(r_origin, vpn, vright, vup);
        CL_DecayLights();
    } else {
        // Until the sign-on is done there is no view to listen from, so the position and all three
        // axes are zero.
        S_Update(vec3_origin, vec3_origin, vec3_origin, vec3_origin);
    }
    CDAudio_Update();
}

void Present()
{
    if (host_speeds.value == 0) {
        SCR_UpdateScreen();
        UpdateSound();
        return;
    }

    // "server" is all the time since the last frame's end, the idle time included.
    static double stamp;
    // Gives the milliseconds since the previous lap and starts the next one, so each call must
    // directly follow the work it measures.
    const auto lap = [] {
        const double before = std::exchange(stamp, Sys_FloatTime());
        return Milliseconds(stamp - before);
    };
    const int server = lap();
    SCR_UpdateScreen();
    const int gfx = lap();
    UpdateSound();
    const int snd = lap();
    Con_Printf("%3i tot %3i server %3i gfx %3i snd\n", server + gfx + snd, server, gfx, snd);
}

void CleanUpAfterError(const char* message)
{
    const scoped_value_t guard{host_in_error, true};
    // The exception may have left the game program half-way through a function. Its stacks are
    // reset before the shutdown, which can run the program again.
    PR_ResetStacks();
    SCR_EndLoadingPlaque();
    Con_Printf("Host_Error: %s\n", message);
    Host_ShutdownServer(false);
    if (cls.state == CONN_DEDICATED)
        Sys_Error("Host_Error: %s\n", message);
    CL_Disconnect();
    // Keeps the demo loop from starting another recording after an error.
    cls.demo_index = DEMO_LOOP_STOPPED;
}

void CleanUpAfterEndGame(const char* message)
try {
    PR_ResetStacks();
    Con_DPrintf("Host_EndGame: %s\n", message);
    Host_ShutdownServer(false);
    if (cls.state == CONN_DEDICATED)
        Sys_Error("Host_EndGame: %s\n", message);
    // Unlike an error, an ended game lets the demo loop go on with its next recording. Only when
    // the loop is stopped does the client simply disconnect.
    if (cls.demo_index != DEMO_LOOP_STOPPED) {
        CL_NextDemo();
    } else {
        CL_Disconnect();
        SCR_EndLoadingPlaque();
    }
} catch (const host_abort_t& error) { // the game program runs once more as its clients leave, and may fail
    CleanUpAfterError(error.message);
}

void Host_RunFrame(float seconds)
{
    // Stands outside the try block, so it still holds while the handlers below clean up.
    const scoped_value_t abort_point{host_abortserver, true};
    try {
        // Runs even on calls that turn out to have no frame due, and how many of those there are
        // varies with timing.
        std::rand(); // so that the game's luck depends on timing too
        if (!Host_AdvanceFrameTime(seconds))
            return;
        Simulate();
        Present();
        host_framecount++;
    } catch (const host_abort_t& ending) {
        if (ending.is_error)
            CleanUpAfterError(ending.message);
        else
            CleanUpAfterEndGame(ending.message);
    }
}

// Counts calls, including those for which no frame was due. After 1000 of them it prints the mean
// and starts over: 2 seconds in total make 2 msec.
void RunProfiledFrame(float seconds)
{
    static double total;
    static int frames;
    const double start = Sys_FloatTime();
    Host_RunFrame(seconds);
    total += Sys_FloatTime() - start;
    if (++frames < PROFILED_FRAMES)
        return;

    const auto clients = static_cast<int>(std::ranges::count_if(svs.Slots(), &client_t::active));
    Con_Printf("serverprofile: %2i clients %2i msec\n", clients, Milliseconds(total / frames));
    total = 0;
    frames = 0;
}

} // namespace

void Host_Frame(float seconds)
{
    if (serverprofile.value == 0)
        Host_RunFrame(seconds);
    else
        RunProfiledFrame(seconds);
}

// Returns the length of the frame to run, or -1 while it is too early. With a tick of 0.05, an
// elapsed 0.03 gives -1 and 0.07 gives 0.05. Without a tick the wait is FRAME_INTERVAL and the
// elapsed time itself is returned. A replay never waits.
double Host_DedicatedTick(double elapsed, bool replaying)
{
    const auto tick = static_cast<double>(sys_ticrate.value);
    if (elapsed < (tick > 0 ? tick : FRAME_INTERVAL) && !replaying)
        return -1;
    return tick > 0 ? tick : elapsed;
}
