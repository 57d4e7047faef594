// The pool of connection records: each is on the free list or on the active list.

#include "net/socket.h"

#include "core/hunk.h"
#include "core/system.h"
#include "core/text.h"
#include "net/driver.h"
#include "server/state.h"

// Records pass between the free and the active list through their one `next` field, so a record
// can be on just one of them at a time. Opening and closing connections allocates nothing.
ksocket_t* net_activeSockets;

namespace {

ksocket_t* net_freeSockets;

void PushFree(ksocket_t& socket)
{
    socket.next = net_freeSockets;
    socket.disconnected = true;
    net_freeSockets = &socket;
}

} // namespace

void NET_AllocSockets(int count)
{
    for (ksocket_t& socket : Hunk_AllocArray<ksocket_t>(count, "ksocket"))
        PushFree(socket);
}

ksocket_t* NET_NewKSocket()
{
    if (!net_freeSockets || net_activeconnections >= svs.maxclients)
        return nullptr;

    ksocket_t* socket = net_freeSockets;
    // Read before the assignment below, which replaces the whole record and zeroes the fields it
    // does not name, such as driverdata.
    net_freeSockets = socket->next;
    *socket = {.next = net_activeSockets,
               .connectTime = net_time,
               .lastReceiveTime = net_time,
               .canSend = true,
               .driver = net_driverlevel};
    CopyText(socket->address, "UNSET ADDRESS");
    net_activeSockets = socket;
    return socket;
}

void NET_FreeKSocket(ksocket_t* socket)
{
    ksocket_t** link = &net_activeSockets;
    while (*link && *link != socket)
        link = &(*link)->next;
    // Stops a record from being freed twice, which would link it into the free list again.
    if (!*link)
        Sys_Error("NET_FreeKSocket: not active\n");

    *link = socket->next;
    PushFree(*socket);
}
