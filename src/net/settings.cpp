// What the user may set about the network: the port, whether to listen, and how many may play.

#include "net/settings.h"

#include <algorithm>

#include "client/state.h"
#include "core/arguments.h"
#include "core/command.h"
#include "core/command_buffer.h"
#include "core/console.h"
#include "core/system.h"
#include "core/text.h"
#include "net/driver.h"
#include "net/search.h"
#include "server/state.h"

// NET_InitSettings takes the starting values from the program's options, and the console commands
// change the same state later. NET_Listen_f is where the drivers are told of a change. The
// maxplayers and port commands do not call them, but queue "listen" commands, which take effect
// when the command buffer is run.
cvar_t net_messagetimeout{"net_messagetimeout", "300"};
cvar_t hostname{"hostname", UNNAMED_HOST};
bool listening;
int net_hostport;

namespace {

constexpr int MAX_PORT = 65534;

int DEFAULTnet_hostport = 26000;

// Nothing reads these. They are registered so that config.cfg keeps them.
cvar_t serial_settings[] = {
    {.name = "_config_com_port", .string = "0x3f8", .archive = true},
    {.name = "_config_com_irq", .string = "4", .archive = true},
    {.name = "_config_com_baud", .string = "57600", .archive = true},
    {.name = "_config_com_modem", .string = "1", .archive = true},
    {.name = "_config_modem_dialtype", .string = "T", .archive = true},
    {.name = "_config_modem_clear", .string = "ATZ", .archive = true},
    {.name = "_config_modem_init", .string = "", .archive = true},
    {.name = "_config_modem_hangup", .string = "AT H", .archive = true},
};

void ReadPortOption()
{
    // The first option found in this order wins, wherever it stands on the command line: given
    // both "-udpport 27000" and "-port 26001", the port is 26001.
    for (const char* option : {"-port", "-udpport", "-ipxport"}) {
        if (!COM_CheckParm(option))
            continue;
        const char* number = COM_ParmValue(option);
        if (!number)
            Sys_Error("NET_Init: you must specify a number after -port");
        DEFAULTnet_hostport = K_atoi(number);
        break;
    }
    net_hostport = DEFAULTnet_hostport;
}

void NET_Listen_f()
{
    if (Cmd_Argc() != 2) {
        Con_Printf("\"listen\" is \"%u\"\n", listening ? 1 : 0);
        return;
    }
    // Set before the drivers are called, so that they see the new value if they read the flag.
    listening = K_atoi(Cmd_Argv(1)) != 0;
    NET_ForEachDriver([](const net_driver_t& driver) { driver.Listen(listening); });
}

void NET_MaxPlayers_f()
{
    if (Cmd_Argc() != 2) {
        Con_Printf("\"maxplayers\" is \"%u\"\n", svs.maxclients);
        return;
    }
    if (sv.active) {
        Con_Printf("maxplayers can not be changed while a server is running.\n");
        return;
    }

    const int wanted = K_atoi(Cmd_Argv(1));
    // The limit must be at least 1, or std::clamp has no valid range. With a limit of 4,
    // "maxplayers 9" gives 4 and prints the message below, while "maxplayers 0" gives 1 and prints
    // nothing.
    svs.maxclients = std::clamp(wanted, 1, svs.maxclients_limit);
    if (wanted > svs.maxclients)
        Con_Printf("\"maxplayers\" set to \"%u\"\n", svs.maxclients);

    // Listening follows the player count: it is turned on for more than one player and off for
    // one. Nothing is queued when it already agrees.
    const bool several = svs.maxclients > 1;
    if (several != listening)
        Cbuf_AddText(several ? "listen 1\n" : "listen 0\n");
    Cvar_Set("deathmatch", several ? "1" : "0");
}

void NET_Port_f()
{
    if (Cmd_Argc() != 2) {
        Con_Printf("\"port\" is \"%u\"\n", net_hostport);
        return;
    }
    const int port = K_atoi(Cmd_Argv(1));
    if (port < 1 || port > MAX_PORT) {
        Con_Printf("Bad value, must be between 1 and 65534\n");
        return;
    }

    net_hostport = DEFAULTnet_hostport = port;
    // Turned off and on again so that each driver's Listen is called with the new port in place.
    // When not listening, the port is just stored for later.
    if (listening)
        Cbuf_AddText("listen 0\nlisten 1\n");
}

} // namespace

void NET_InitSettings()
{
    ReadPortOption();
    // Sets the flag without calling any driver's Listen. It relies on cls.state being settled
    // already, since a dedicated server listens without the option.
    listening = COM_CheckParm("-listen") || cls.state == CONN_DEDICATED;

    Cvar_RegisterVariables({&net_messagetimeout, &hostname});
    for (cvar_t& setting : serial_settings)
        Cvar_RegisterVariable(setting);
    Cmd_AddCommands({
        {"slist", NET_Slist_f},
        {"listen", NET_Listen_f},
        {"maxplayers", NET_MaxPlayers_f},
        {"port", NET_Port_f},
    });
}
