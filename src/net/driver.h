// The table of network drivers. Row 0 is the loopback, or the replayer in its place; there is no other driver.

#pragma once

#include <array>
#include <span>

#include "net/net.h"

constexpr int MAX_NET_DRIVERS = 8;
constexpr int LOCAL_DRIVER = 0;
constexpr int DRIVER_UNAVAILABLE = -1; // from Init

struct net_driver_t {
    const char* name;
    bool initialized;
    int (*Init)();
    void (*Listen)(bool on);
    void (*Search)(bool send_query); // else collects the replies into the host cache
    ksocket_t* (*Connect)(const char* host);
    ksocket_t* (*CheckNewConnections)();
    int (*GetMessage)(ksocket_t& socket);
    int (*SendMessage)(ksocket_t& socket, const sizebuf_t& message);
    int (*SendUnreliableMessage)(ksocket_t& socket, const sizebuf_t& message);
    bool (*CanSendMessage)(ksocket_t& socket);
    bool (*CanSendUnreliableMessage)(ksocket_t& socket);
    void (*Close)(ksocket_t& socket);
    void (*Shutdown)();
    int controlSock; // what Init returned
};

constexpr int net_numdrivers = 1;
inline std::array<net_driver_t, MAX_NET_DRIVERS> net_drivers;
inline int net_driverlevel; // the row being called

// Calls `visit` with each row that has started, in order.
template <typename Visitor>
void NET_ForEachDriver(Visitor visit)
{
    for (net_driverlevel = 0; net_driverlevel < net_numdrivers; net_driverlevel++)
        if (net_drivers[net_driverlevel].initialized)
            visit(net_drivers[net_driverlevel]);
}
