// The commands that start levels and connections, and "quit".

#include "client/client.h"
#include "client/demo.h"
#include "core/command.h"
#include "core/console.h"
#include "core/text.h"
#include "host/commands.h"
#include "host/shutdown.h"
#include "server/level.h"
#include "server/state.h"
#include "ui/key_codes.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

constexpr int MAX_SERVER_NAME = 128;

// What either side has yet to send of an unfinished sign-on is about the old level, and would derail the new one's.
void AbandonSignons()
{
    if (cls.signon != SIGNON_DONE)
        SZ_Clear(cls.message);
    for (client_t& client : svs.Slots())
        if (!client.spawned)
            SZ_Clear(client.message);
}

} // namespace

bool Host_StartLevel(const char* level)
{
    AbandonSignons();
    SV_SpawnServer(level);
    if (!sv.active) {
        Host_ShutdownServer(true);
        SCR_EndLoadingPlaque();
    }
    return sv.active;
}

void Host_Map_f()
{
    if (cmd_source != CMD_SRC_COMMAND)
        return;

    cls.demo_index = DEMO_LOOP_STOPPED;
    CL_Disconnect();
    Host_ShutdownServer(false);
    key_dest = KEYDEST_GAME;
    SCR_BeginLoadingPlaque();

    svs.server_flags = 0;
    if (!Host_StartLevel(Cmd_Argv(1)) || cls.state == CONN_DEDICATED)
        return;
    Cmd_JoinArguments(cls.spawn_args, 2);
    Cmd_ExecuteString("connect local", CMD_SRC_COMMAND);
}

void Host_Changelevel_f()
{
    if (Cmd_Argc() != 2) {
        Con_Printf("changelevel <levelname> : continue game on a new level\n");
    } else if (!sv.active || cls.demo_playback) {
        Con_Printf("Only the server may changelevel\n");
    } else {
        SV_SaveSpawnparms();
        Host_StartLevel(Cmd_Argv(1));
    }
}

void Host_Restart_f()
{
    if (!cls.demo_playback && sv.active && cmd_source == CMD_SRC_COMMAND)
        Host_StartLevel(sv.name);
}

void Host_Connect_f()
{
    char server[MAX_SERVER_NAME];
    if (!CopyText(server, Cmd_Argv(1))) {
        Con_Printf("Server name is too long\n");
        return;
    }

    cls.demo_index = DEMO_LOOP_STOPPED;
    if (cls.demo_playback) {
        CL_StopPlayback();
        CL_Disconnect();
    }
    CL_EstablishConnection(server);
    Host_Reconnect_f();
}

void Host_Reconnect_f()
{
    // A demo's own "reconnect" runs only after the next level's sign-on has been read, which it would undo.
    if (cls.demo_playback)
        return;
    SCR_BeginLoadingPlaque();
    cls.signon = SIGNON_NONE;
}

void Host_Quit_f()
{
    if (key_dest != KEYDEST_CONSOLE && cls.state != CONN_DEDICATED)
        M_Menu_Quit_f();
    else
        Host_QuitNow();
}
