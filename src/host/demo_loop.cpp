// The demo loop: recordings that play in turn while no game runs.

#include <algorithm>

#include "client/client.h"
#include "client/demo.h"
#include "core/command.h"
#include "core/command_buffer.h"
#include "core/console.h"
#include "core/text.h"
#include "host/commands.h"
#include "server/state.h"

void Host_Startdemos_f()
{
    // A dedicated server has nothing to show, and starts a game instead.
    if (cls.state == CONN_DEDICATED) {
        if (!sv.active)
            Cbuf_AddText("map start\n");
        return;
    }

    if (Cmd_Argc() - 1 > MAX_DEMOS)
        Con_Printf("Max %i demos in demoloop\n", MAX_DEMOS);
    const int count = std::min(Cmd_Argc() - 1, MAX_DEMOS);
    Con_Printf("%i demo(s) in loop\n", count);
    for (int i = 0; i < count; i++)
        CopyText(cls.demo_names[i], Cmd_Argv(i + 1));

    if (sv.active || cls.demo_index == DEMO_LOOP_STOPPED || cls.demo_playback) {
        cls.demo_index = DEMO_LOOP_STOPPED;
        return;
    }
    cls.demo_index = 0;
    CL_NextDemo();
}

void Host_Demos_f()
{
    if (cls.state == CONN_DEDICATED)
        return;
    if (cls.demo_index == DEMO_LOOP_STOPPED)
        cls.demo_index = 1;
    CL_Disconnect_f();
    CL_NextDemo();
}

void Host_Stopdemo_f()
{
    if (!cls.demo_playback)
        return;
    CL_StopPlayback();
    CL_Disconnect();
}
