// A player slot's life: a connection is accepted into it and greeted with the server info, is sent text, and leaves.

#include "server/clients.h"

#include <algorithm>

#include "core/console.h"
#include "core/fixed.h"
#include "core/game_rules.h"
#include "core/host_state.h"
#include "core/scoped_value.h"
#include "core/system.h"
#include "core/text.h"
#include "net/net.h"
#include "vm/edict.h"
#include "vm/interpreter.h"
#include "vm/program.h"
#include "vm/strings.h"

namespace {

constexpr int FRAGS_NEVER_SENT = -999999;

void WriteText(sizebuf_t& message, int kind, const char* text)
{
    MSG_WriteByte(message, kind);
    MSG_WriteString(message, text);
}

// Entry 0 is not sent, and an empty name ends the list.
void WritePrecache(sizebuf_t& message, std::span<const char* const> names)
{
    for (size_t i = 1; i < names.size() && names[i]; i++)
        MSG_WriteString(message, names[i]);
    MSG_WriteString(message, "");
}

void SV_InitClientSlot(client_t& client, ksocket_t& connection)
{
    Con_DPrintf("Client %s connected\n", connection.address);

    const auto saved_parms = std::to_array(client.spawn_parms);
    client = {.active = true, .connection = &connection};
    client.message = SZ_Over(client.message_buffer);
    client.message.allowoverflow = true;
    client.edict = &EDICT_NUM(svs.SlotOf(client) + 1);
    CopyText(client.name, "unconnected");
    net_activeconnections++; // before the program runs: if that fails, the slot is dropped like any other

    if (!sv.load_game)
        PR_ExecuteProgram(pr_global_struct->new_spawn_parms_function);
    std::ranges::copy(sv.load_game ? saved_parms : pr_global_struct->spawn_parms, client.spawn_parms);
    SV_WriteServerInfo(client);
}

void SayGoodbye(client_t& client)
{
    // An overflow began the message again, perhaps in the middle of an item.
    if (client.message.overflowed)
        SZ_Clear(client.message);
    if (NET_CanSendMessage(client.connection)) {
        MSG_WriteByte(client.message, svc_disconnect);
        NET_SendMessage(client.connection, client.message);
    }

    // A level that failed to start has no player to remove, nor perhaps a world to do it in.
    if (client.edict && client.spawned && sv.state == SERVER_ACTIVE) {
        client.spawned = false; // should the function fail, the clean-up must not run it again
        const scoped_value_t self{pr_global_struct->self, ED_Ref(*client.edict)};
        PR_ExecuteProgram(pr_global_struct->client_disconnect_function);
    }
    Sys_Printf("Client %s removed\n", client.name);
}

void WriteEmptyScoreLine(sizebuf_t& message, int slot)
{
    MSG_WriteByte(message, svc_updatename);
    MSG_WriteByte(message, slot);
    MSG_WriteString(message, "");
    MSG_WriteByte(message, svc_updatefrags);
    MSG_WriteByte(message, slot);
    MSG_WriteShort(message, 0);
    MSG_WriteByte(message, svc_updatecolors);
    MSG_WriteByte(message, slot);
    MSG_WriteByte(message, 0);
}

} // namespace

void SV_CheckForNewClients()
{
    while (ksocket_t* connection = NET_CheckNewConnections()) {
        const std::span<client_t> slots = svs.Slots();
        const auto vacant = std::ranges::find(slots, false, &client_t::active);
        if (vacant == slots.end())
            Sys_Error("Host_CheckForNewClients: no free clients");
        SV_InitClientSlot(*vacant, *connection);
    }
}

void SV_WriteServerInfo(client_t& client)
{
    sizebuf_t& message = client.message;
    const entity_vars_t& world = sv.edicts->v;
    WriteText(message, svc_print, va("%c\nVERSION %4.2f SERVER (%i CRC)", CON_COLOR_MARK, KELVO_VERSION, pr_crc));

    MSG_WriteByte(message, svc_serverinfo);
    MSG_WriteLong(message, PROTOCOL_VERSION);
    MSG_WriteByte(message, svs.maxclients);
    MSG_WriteByte(message, deathmatch.value != 0 && coop.value == 0 ? GAMETYPE_DEATHMATCH : GAMETYPE_COOP);
    MSG_WriteString(message, PR_Text(world.message));
    WritePrecache(message, sv.model_precache);
    WritePrecache(message, sv.sound_precache);

    MSG_WriteByte(message, svc_cdtrack);
    MSG_WriteByte(message, ToInt(world.cd_track));
    MSG_WriteByte(message, ToInt(world.cd_track)); // the track that follows it
    MSG_WriteByte(message, svc_setview);
    MSG_WriteShort(message, ED_Number(*client.edict));
    MSG_WriteByte(message, svc_signonnum);
    MSG_WriteByte(message, SIGNON_SERVERINFO);

    client.signon_pending = true;
    client.sending_signon = false; // the last level's
    client.spawned = false;
}

void SV_DropClient(bool crash)
{
    client_t& client = *host_client;
    if (!crash)
        SayGoodbye(client);

    NET_Close(client.connection);
    client.connection = nullptr;
    client.active = false;
    client.name[0] = '\0';
    client.last_frags = FRAGS_NEVER_SENT;
    net_activeconnections--;

    for (client_t& other : svs.Slots())
        if (other.active)
            WriteEmptyScoreLine(other.message, svs.SlotOf(client));
}

void SV_ClientPrintf(const char* format, ...)
{
    char text[MAX_MESSAGE_TEXT];
    FORMAT_ARGUMENTS(text, format);
    WriteText(host_client->message, svc_print, text);
}

void SV_BroadcastPrintf(const char* format, ...)
{
    char text[MAX_MESSAGE_TEXT];
    FORMAT_ARGUMENTS(text, format);
    for (client_t& client : svs.Slots())
        if (client.active && client.spawned)
            WriteText(client.message, svc_print, text);
}

void Host_ClientCommands(const char* format, ...)
{
    char text[MAX_MESSAGE_TEXT];
    FORMAT_ARGUMENTS(text, format);
    WriteText(host_client->message, svc_stufftext, text);
}
