/*
 * Binds console words to their handlers and holds two checks that handlers in other places share.
 * A handler that acts on a player asks Host_Forwarded first and returns if the line was sent on;
 * the work is done when the same handler runs for a client. Cheats then also ask
 * Host_CheatsAllowed, which depends on the running game and on host_client.
 */
#include "host/commands.h"

#include "client/client.h"
#include "core/command.h"
#include "model/model.h"
#include "server/state.h"
#include "vm/system_vars.h"

void Host_InitCommands()
{
    Cmd_AddCommands({
        {"status", Host_Status_f},
        {"quit", Host_Quit_f},
        {"god", Host_God_f},
        {"notarget", Host_Notarget_f},
        {"fly", Host_Fly_f},
        {"map", Host_Map_f},
        {"restart", Host_Restart_f},
        {"changelevel", Host_Changelevel_f},
        {"connect", Host_Connect_f},
        {"reconnect", Host_Reconnect_f},
        {"name", Host_Name_f},
        {"noclip", Host_Noclip_f},
        {"version", Host_Version_f},
        {"say", Host_Say_f},
        {"say_team", Host_Say_Team_f},
        {"tell", Host_Tell_f},
        {"color", Host_Color_f},
        {"kill", Host_Kill_f},
        {"pause", Host_Pause_f},
        {"spawn", Host_Spawn_f},
        {"begin", Host_Begin_f},
        {"prespawn", Host_Prespawn_f},
        {"kick", Host_Kick_f},
        {"ping", Host_Ping_f},
        {"load", Host_Load_f},
        {"save", Host_Save_f},
        {"give", Host_Give_f},
        {"startdemos", Host_Startdemos_f},
        {"demos", Host_Demos_f},
        {"stopdemo", Host_Stopdemo_f},
        {"viewmodel", Host_Viewmodel_f},
        {"viewframe", Host_Viewframe_f},
        {"viewnext", Host_Viewnext_f},
        {"viewprev", Host_Viewprev_f},
        {"mcache", Mod_Print},
    });
}

bool Host_Forwarded()
{
    if (cmd_source != CMD_SRC_COMMAND)
        return false;
    Cmd_ForwardToServer();
    return true;
}

// host_client is looked at only when deathmatch is not 0; a privileged client may cheat even then.
bool Host_CheatsAllowed()
{
    return pr_global_struct->deathmatch == 0 || host_client->privileged;
}
