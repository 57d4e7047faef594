// The server's side of a sign-on. The client answers each stage with one of these commands, and gets the next.

#include <algorithm>

#include "core/command.h"
#include "core/console.h"
#include "core/fixed.h"
#include "core/system.h"
#include "host/commands.h"
#include "net/player_stats.h"
#include "net/socket.h"
#include "server/send.h"
#include "server/signon.h"
#include "server/state.h"
#include "vm/interpreter.h"
#include "vm/strings.h"
#include "vm/system_vars.h"

namespace {

// True only for a line that came from a client, as the commands below act on host_client. The
// console gets a message.
bool SentByClient(const char* command)
{
    if (cmd_source == CMD_SRC_COMMAND)
        Con_Printf("%s is not valid from the console\n", command);
    return cmd_source == CMD_SRC_CLIENT;
}

// Must be written after all of the stage's data: the client answers the number with its next
// command, and should have read the rest by then.
void EndStage(client_t& client, int stage)
{
    MSG_WriteByte(client.message, svc_signonnum);
    MSG_WriteByte(client.message, stage);
    client.signon_pending = true;
}

void PutInGame(client_t& client)
{
    edict_t& player = *client.edict;
    // Comes first, since it would wipe the fields that are set below it.
    ED_ClearEdict(player);
    player.v.colormap = static_cast<float>(NUM_FOR_EDICT(player));
    // The low four bits are the second colour: 77 & 15 is 13, which gives team 14, as in
    // Host_Color_f.
    player.v.team = static_cast<float>((client.colors & 15) + 1);
    player.v.player_name = PR_EngineString(client.name);

    system_vars_t& globals = *pr_global_struct;
    // The program's globals are shared by all players, so this client's own parms are put there
    // before its connect function runs.
    std::ranges::copy(client.spawn_parms, globals.spawn_parms.begin());
    globals.time = static_cast<float>(sv.time);
    globals.self = ED_Ref(player);
    PR_ExecuteProgram(globals.client_connect_function);

    // One that came along from the last level is no news.
    if (Sys_FloatTime() - client.connection->connectTime <= sv.time)
        Sys_Printf("%s entered the game\n", client.name);
    PR_ExecuteProgram(globals.client_enter_function);
}

void WriteScores(sizebuf_t& message)
{
    // Empty slots are sent as well, so the newcomer starts with the whole table. Later changes
    // arrive one item at a time, as from BeginSlotUpdate.
    for (const client_t& client : svs.Slots()) {
        const auto begin_item = [&](int kind) {
            MSG_WriteByte(message, kind);
            MSG_WriteByte(message, svs.SlotOf(client));
        };
        begin_item(svc_updatename);
        MSG_WriteString(message, client.name);
        begin_item(svc_updatefrags);
        MSG_WriteShort(message, client.last_frags);
        begin_item(svc_updatecolors);
        MSG_WriteByte(message, client.colors);
    }
}

void WriteLightStyles(sizebuf_t& message)
{
    for (int style = 0; style < MAX_LIGHTSTYLES; style++) {
        MSG_WriteByte(message, svc_lightstyle);
        MSG_WriteByte(message, style);
        MSG_WriteString(message, sv.light_styles[style]);
    }
}

void WriteStat(sizebuf_t& message, int stat, float value)
{
    MSG_WriteByte(message, svc_updatestat);
    MSG_WriteByte(message, stat);
    // The program counts in floats, but a stat travels as a whole number.
    MSG_WriteLong(message, ToInt(value));
}

void WriteSpawnData(sizebuf_t& message, edict_t& player)
{
    MSG_WriteByte(message, svc_time);
    MSG_WriteFloat(message, static_cast<float>(sv.time));
    WriteScores(message);
    WriteLightStyles(message);
    // The counts come from the program's globals, so after a load they are those that ReadBlocks
    // has restored.
    WriteStat(message, STAT_TOTAL_SECRETS, pr_global_struct->total_secrets);
    WriteStat(message, STAT_TOTAL_MONSTERS, pr_global_struct->total_monsters);
    WriteStat(message, STAT_FOUND_SECRETS, pr_global_struct->found_secrets);
    WriteStat(message, STAT_KILLED_MONSTERS, pr_global_struct->killed_monsters);

    // No roll: a game may have been saved in the middle of a lean, which nothing would straighten.
    MSG_WriteByte(message, svc_setangle);
    MSG_WriteAngles(message, {player.v.angles[PITCH], player.v.angles[YAW], 0});
    SV_WriteClientdataToMessage(player, message);
}

} // namespace

void Host_Prespawn_f()
{
    if (!SentByClient("prespawn"))
        return;
    // A player already in the game must not start the sign-on over.
    if (host_client->spawned) {
        Con_Printf("prespawn not valid -- allready spawned\n");
        return;
    }
    SV_StartSignon(*host_client);
}

void Host_Spawn_f()
{
    if (!SentByClient("spawn"))
        return;
    client_t& client = *host_client;
    if (client.spawned) {
        Con_Printf("Spawn not valid -- allready spawned\n");
        return;
    }

    // After a load, the player's entity already holds what the saved game had. PutInGame would
    // clear it and run the connect functions as for a new player, so all that is left to do is end
    // the pause that Restore began.
    if (sv.load_game)
        sv.paused = false;
    else
        PutInGame(client);

    client.sending_signon = false; // what is left of it would come after this stage's end
    SZ_Clear(client.message);
    // Needs the player's entity in its final state, whether from PutInGame or from the saved game,
    // because it sends the view angles and the client data from it.
    WriteSpawnData(client.message, *client.edict);
    EndStage(client, SIGNON_SPAWN);
}

void Host_Begin_f()
{
    // From here on, chat reaches the client, "prespawn" and "spawn" are refused, and
    // AbandonSignons leaves its message alone when a new level starts.
    if (SentByClient("begin"))
        host_client->spawned = true;
}
