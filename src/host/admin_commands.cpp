// Looking after a server: who is on it, how well they are connected, and throwing one out.

#include <numeric>

#include "client/client.h"
#include "core/command.h"
#include "core/console.h"
#include "core/fixed.h"
#include "core/host_state.h"
#include "core/scoped_value.h"
#include "core/text.h"
#include "core/token.h"
#include "host/commands.h"
#include "net/net.h"
#include "server/clients.h"
#include "vm/edict.h"

namespace {

// "kick # 3" goes by number. A bare "kick #" has no third word, so it looks for a player of that
// name.
bool KicksByNumber()
{
    return Cmd_Argc() > 2 && K_strcmp(Cmd_Argv(1), "#") == 0;
}

client_t* FindVictim()
{
    for (client_t& client : svs.Slots()) {
        // Numbers count from 1, as Host_Status_f prints them: "# 3" is slot 2.
        const bool named = KicksByNumber() ? svs.SlotOf(client) + 1 == ToInt(K_atof(Cmd_Argv(2)))
                                           : K_strcasecmp(client.name, Cmd_Argv(1)) == 0;
        if (client.active && named)
            return &client;
    }
    return nullptr;
}

const char* KickerName()
{
    if (cmd_source == CMD_SRC_CLIENT)
        return host_client->name;
    return cls.state == CONN_DEDICATED ? "Console" : cl_name.string;
}

// What follows the victim's name or number, as it was typed.
const char* KickReason()
{
    // COM_Parse serves here only to step over words, and overwrites com_token on the way. The
    // caller makes sure that there are more than two arguments, so there is a word for each step.
    const char* reason = COM_Parse(Cmd_Args());
    if (KicksByNumber())
        reason = COM_Parse(reason);
    return reason + std::strspn(reason, " ");
}

} // namespace

void Host_Status_f()
{
    if (!sv.active && Host_Forwarded())
        return;

    void (*const print)(const char*, ...) PRINTF_LIKE(1) = cmd_source == CMD_SRC_CLIENT ? SV_ClientPrintf : Con_Printf;
    print("host:    %s\n", hostname.string);
    print("version: %4.2f\n", KELVO_VERSION);
    print("map:     %s\n", sv.name);
    print("players: %i active (%i max)\n\n", net_activeconnections, svs.maxclients);
    for (const client_t& client : svs.Slots()) {
        if (!client.active)
            continue;
        // 3725 seconds are shown as 1:02:05.
        const int seconds = ToInt(net_time - client.connection->connectTime);
        print("#%-2u %-16.16s  %3i  %2i:%02i:%02i\n", svs.SlotOf(client) + 1U, client.name,
              ToInt(client.edict->v.frags), seconds / 3600, seconds / 60 % 60, seconds % 60);
        print("   %s\n", client.connection->address);
    }
}

void Host_Kick_f()
{
    if (!sv.active && Host_Forwarded())
        return;
    client_t* victim = FindVictim();
    // A player cannot throw themselves out, and may throw out others only where cheats are
    // allowed. The server's own console has neither limit.
    if (!victim || (cmd_source == CMD_SRC_CLIENT && (victim == host_client || !Host_CheatsAllowed())))
        return;

    // Must be read before host_client is switched to the victim, because a remote kicker's name
    // comes from host_client.
    const char* kicker = KickerName();
    // The message and the drop both act on host_client, so the victim takes that place until the
    // function ends.
    const scoped_value_t addressee{host_client, victim};
    if (Cmd_Argc() > 2)
        SV_ClientPrintf("Kicked by %s: %s\n", kicker, KickReason());
    else
        SV_ClientPrintf("Kicked by %s\n", kicker);
    SV_DropClient(false);
}

void Host_Ping_f()
{
    // Forwarded even when the server runs in this process, since the answer goes out through
    // SV_ClientPrintf and needs a client to go to.
    if (Host_Forwarded())
        return;

    SV_ClientPrintf("Client ping times:\n");
    for (const client_t& client : svs.Slots()) {
        if (!client.active)
            continue;
        const float total = std::accumulate(std::begin(client.ping_times), std::end(client.ping_times), 0.0f);
        // The mean of the samples, from seconds to milliseconds: if each is 0.05, about 50 is
        // printed.
        SV_ClientPrintf("%4i %s\n", ToInt(total * (1000.0f / NUM_PING_TIMES)), client.name);
    }
}

void Host_Version_f()
{
    Con_Printf("Version %4.2f\n", KELVO_VERSION);
    Con_Printf(KELVO_BUILD_LINE);
}
