// Reading the clients' messages: moves, which are kept for the player, and console commands, which run at once.

#include "server/receive.h"

#include <algorithm>

#include "core/command.h"
#include "core/console.h"
#include "core/system.h"
#include "core/text.h"
#include "net/net.h"
#include "server/clients.h"
#include "server/player_move.h"
#include "ui/key_codes.h"

namespace {

// Active slots are served in turn: a slot's waiting messages are all read, item by item, before
// its player is moved. A move item overwrites the slot's last command and the entity's angles and
// buttons, so of several moves read together the latest counts. False from the readers travels up
// to the slot loop, which drops the client if it is still active. The kept move is applied only
// for a spawned client, and only while the game runs.
constexpr int END_OF_MESSAGE = -1;

// What a client's command line may begin with, in any case.
constexpr const char* ALLOWED_COMMANDS[] = {
    "status", "god",   "notarget", "fly",   "name",     "noclip", "say",  "say_team", "tell", "color",
    "kill",   "pause", "spawn",    "begin", "prespawn", "kick",   "ping", "give",     "ban",
};

// The reads must keep the order of the fields in the message. The leading float is compared with
// `sv.time`, so it is a time on the server's clock. Ping times form a ring of 16: when `num_pings`
// is 17, the sample replaces the one in place 1.
void SV_ReadMoveCommand(client_t& client)
{
    const auto sent_at = static_cast<double>(MSG_ReadFloat());
    client.ping_times[client.num_pings % NUM_PING_TIMES] = static_cast<float>(sv.time - sent_at);
    client.num_pings++;

    entity_vars_t& player = client.edict->v;
    player.view_angles = MSG_ReadAngles();
    client.last_cmd.forward_move = static_cast<float>(MSG_ReadShort());
    client.last_cmd.side_move = static_cast<float>(MSG_ReadShort());
    client.last_cmd.up_move = static_cast<float>(MSG_ReadShort());

    const int buttons = MSG_ReadByte();
    player.button_attack = buttons & BUTTON_ATTACK ? 1 : 0;
    player.button_jump = buttons & BUTTON_JUMP ? 1 : 0;

    // An impulse stays until the game program has used it.
    if (const int impulse = MSG_ReadByte(); impulse != 0)
        player.impulse = static_cast<float>(impulse);
}

// Only the start of the line is compared, so "kick 2" passes by "kick", with its argument.
void RunCommand(const client_t& client, const char* line)
{
    const auto begins_line = [line](const char* prefix) { return K_strncasecmp(line, prefix, K_strlen(prefix)) == 0; };
    if (std::ranges::any_of(ALLOWED_COMMANDS, begins_line))
        Cmd_ExecuteString(line, CMD_SRC_CLIENT);
    else
        Con_DPrintf("%s tried to %s\n", client.name, line);
}

// Reads the message in net_message. False when the client leaves, or must.
bool ReadItems(client_t& client)
{
    MSG_BeginReading();
    // A command may leave the slot inactive; the rest of the message is then not read, and the
    // result is false.
    while (client.active) {
        if (msg_badread) {
            Sys_Printf("SV_ReadClientMes: badread\n");
            return false;
        }

        switch (MSG_ReadChar()) {
        case END_OF_MESSAGE:
            return true;
        case clc_nop:
            break;
        case clc_disconnect:
            return false;
        case clc_move:
            SV_ReadMoveCommand(client);
            break;
        case clc_command:
            RunCommand(client, MSG_ReadString());
            break;
        default:
            Sys_Printf("SV_ReadClientMes: unknown command char\n");
            return false;
        }
    }
    return false;
}

// Reads all that is waiting. False when the client is to be dropped.
bool SV_ReadClientMessage(client_t& client)
{
    while (true) {
        const int result = NET_GetMessage(client.connection);
        if (result == NET_NOTHING)
            return true;
        if (result < NET_NOTHING) {
            Sys_Printf("SV_ReadClientMessage: NET_GetMessage failed\n");
            return false;
        }
        if (!ReadItems(client))
            return false;
    }
}

} // namespace

// With more than one slot, only a pause holds the game; `key_dest` counts for a lone player.
bool SV_GameRuns()
{
    return !sv.paused && (svs.maxclients > 1 || key_dest == KEYDEST_GAME);
}

void SV_RunClients()
{
    for (client_t& client : svs.Slots()) {
        if (!client.active)
            continue;
        // Set before any reading, since `SV_DropClient` is not told which client to drop.
        host_client = &client;
        sv_player = client.edict;

        if (!SV_ReadClientMessage(client)) {
            if (client.active)
                SV_DropClient(false);
        } else if (!client.spawned) {
            // Moves that arrive before the client has spawned are discarded, so none is left over
            // for its first spawned frame.
            client.last_cmd = {};
        } else if (SV_GameRuns()) {
            SV_RunPlayerMove(*client.edict, client.last_cmd);
        }
    }
}
