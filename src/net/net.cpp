// The operations on connections. Each sets the network clock, calls the connection's driver, and tells the recorder.

#include "net/net.h"

#include <algorithm>

#include "client/state.h"
#include "core/console.h"
#include "core/system.h"
#include "core/text.h"
#include "net/loopback.h"
#include "net/recorder.h"
#include "net/replayer.h"
#include "net/search.h"
#include "net/settings.h"
#include "net/vcr.h"
#include "server/state.h"

int net_activeconnections;

namespace {

const net_driver_t& DriverOf(const ksocket_t& socket)
{
    SetNetTime();
    return net_drivers[socket.driver];
}

// Using a connection after closing it is worth a message; having none is not.
bool IsUsable(const ksocket_t* socket, const char* operation)
{
    if (socket && socket->disconnected)
        Con_Printf("%s: disconnected socket\n", operation);
    return socket && !socket->disconnected;
}

// The name that drivers know `host` by, which may take a search. Null when none is given and none stands out.
const char* ResolveHost(const char* host)
{
    if (!host || !*host) {
        NET_SearchAndWait(false);
        if (hostCacheCount != 1)
            return nullptr;
        Con_Printf("Connecting to...\n%s @ %s\n\n", hostcache[0].name, hostcache[0].cname);
        return hostcache[0].cname;
    }

    if (!NET_FindHost(host))
        NET_SearchAndWait(true);
    const hostcache_t* found = NET_FindHost(host);
    return found ? found->cname : host;
}

// A message to a remote client is first sent, and then confirmed by the connection's being ready for another.
enum delivery_t { DELIVERY_DONE, DELIVERY_UNSENT, DELIVERY_UNCONFIRMED };

delivery_t AdvanceDelivery(delivery_t delivery, ksocket_t* socket, const sizebuf_t& message)
{
    if (delivery == DELIVERY_DONE)
        return delivery;
    if (!NET_CanSendMessage(socket)) {
        NET_GetMessage(socket); // lets the driver take in acknowledgements
        return delivery;
    }
    if (delivery == DELIVERY_UNCONFIRMED)
        return DELIVERY_DONE;
    NET_SendMessage(socket, message);
    return DELIVERY_UNCONFIRMED;
}

} // namespace

void NET_Init()
{
    net_drivers[LOCAL_DRIVER] = LOOPBACK_DRIVER;
    if (VCR_Replaying())
        net_drivers[LOCAL_DRIVER].Init = VCR_Init;

    NET_InitSettings();
    SetNetTime();
    NET_AllocSockets(svs.maxclients_limit + (cls.state == CONN_DEDICATED ? 0 : 1)); // the local client has an end too
    SZ_Alloc(net_message, NET_MAX_MESSAGE);

    for (net_driverlevel = 0; net_driverlevel < net_numdrivers; net_driverlevel++) {
        net_driver_t& driver = net_drivers[net_driverlevel];
        const int control = driver.Init();
        if (control == DRIVER_UNAVAILABLE)
            continue;
        driver.controlSock = control;
        driver.initialized = true;
        if (listening)
            driver.Listen(true);
    }
}

void NET_Shutdown()
{
    SetNetTime();
    while (net_activeSockets)
        NET_Close(net_activeSockets);
    NET_ForEachDriver([](net_driver_t& driver) {
        driver.Shutdown();
        driver.initialized = false;
    });
    VCR_CloseFile();
}

ksocket_t* NET_Connect(const char* host)
{
    const bool local_only = host && K_strcasecmp(host, LOCAL_HOST) == 0;
    if (!local_only)
        host = ResolveHost(host);
    if (!host)
        return nullptr;

    SetNetTime();
    ksocket_t* socket = nullptr;
    NET_ForEachDriver([&](const net_driver_t& driver) {
        if (!socket && (net_driverlevel == LOCAL_DRIVER || !local_only))
            socket = driver.Connect(host);
    });
    if (!socket) {
        Con_Printf("\n");
        NET_PrintHosts();
    }
    return socket;
}

ksocket_t* NET_CheckNewConnections()
{
    SetNetTime();
    ksocket_t* socket = nullptr;
    NET_ForEachDriver([&](const net_driver_t& driver) {
        if (!socket && (net_driverlevel == LOCAL_DRIVER || listening))
            socket = driver.CheckNewConnections();
    });
    VCR_RecordNewConnection(socket);
    return socket;
}

void NET_Close(ksocket_t* socket)
{
    if (!socket || socket->disconnected)
        return;
    DriverOf(*socket).Close(*socket);
    NET_FreeKSocket(socket);
}

int NET_GetMessage(ksocket_t* socket)
{
    if (!IsUsable(socket, "NET_GetMessage"))
        return NET_GONE;

    int result = DriverOf(*socket).GetMessage(*socket);
    if (socket->driver != LOCAL_DRIVER) {
        const double silence = net_time - socket->lastReceiveTime;
        if (result > NET_NOTHING) {
            socket->lastReceiveTime = net_time;
        } else if (result == NET_NOTHING && silence > static_cast<double>(net_messagetimeout.value)) {
            NET_Close(socket);
            result = NET_GONE;
        }
    }
    return VCR_RecordCall(VCR_RECEIVE, *socket, result);
}

int NET_SendMessage(ksocket_t* socket, const sizebuf_t& message)
{
    if (!IsUsable(socket, "NET_SendMessage"))
        return NET_GONE;
    return VCR_RecordCall(VCR_SEND, *socket, DriverOf(*socket).SendMessage(*socket, message));
}

int NET_SendUnreliableMessage(ksocket_t* socket, const sizebuf_t& message)
{
    if (!IsUsable(socket, "NET_SendMessage"))
        return NET_GONE;
    return VCR_RecordCall(VCR_SEND, *socket, DriverOf(*socket).SendUnreliableMessage(*socket, message));
}

bool NET_CanSendMessage(ksocket_t* socket)
{
    if (!socket || socket->disconnected)
        return false;
    return VCR_RecordCall(VCR_CAN_SEND, *socket, DriverOf(*socket).CanSendMessage(*socket)) != 0;
}

bool NET_IsAbandoned(const ksocket_t& socket)
{
    return socket.driver == LOCAL_DRIVER && !socket.driverdata;
}

int NET_SendToAll(const sizebuf_t& message, int seconds)
{
    std::array<delivery_t, MAX_PLAYERS> deliveries{};
    for (const client_t& client : svs.Slots()) {
        if (!client.active || !client.connection)
            continue;
        // The local client takes nothing in until this frame is over, so it is not waited for. While a reliable
        // message to it still waits in its queue, it is passed over: level starts in one frame would each add one
        // until the queue was full. It reconnects by itself, and by a shutdown it has gone already.
        if (client.connection->driver == LOCAL_DRIVER) {
            if (NET_CanSendMessage(client.connection))
                NET_SendMessage(client.connection, message);
        } else
            deliveries[svs.SlotOf(client)] = DELIVERY_UNSENT;
    }

    const auto pending = [&] { return MAX_PLAYERS - static_cast<int>(std::ranges::count(deliveries, DELIVERY_DONE)); };
    const double deadline = Sys_FloatTime() + seconds;
    while (pending() > 0 && Sys_FloatTime() <= deadline)
        for (int slot = 0; slot < svs.maxclients; slot++)
            deliveries[slot] = AdvanceDelivery(deliveries[slot], svs.clients[slot].connection, message);
    return pending();
}
