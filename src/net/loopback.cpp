// The loopback driver: a pair of connections, each of which sends by copying into the other's receive queue.
// Nothing reliable is ever lost, so all that "reliable" adds is that only one such message waits at a time.
//
// A queued record is a kind byte, two bytes of length, a spare byte and the message, padded to a multiple of four.
//
// A frame may send a full datagram and then a reliable message of up to MAX_MSGLEN bytes, which together pass the
// queue's size. The datagrams then give way, as one does that finds no room.

#include "net/loopback.h"

#include <algorithm>

#include "client/state.h"
#include "core/console.h"
#include "core/system.h"
#include "core/text.h"
#include "net/search.h"
#include "server/state.h"

namespace {

constexpr int RECORD_HEAD_BYTES = 4;

ksocket_t* loopClient;
ksocket_t* loopServer;
bool loopConnectPending; // the server has not yet taken its end

// Null once the other end has been closed.
ksocket_t* Partner(const ksocket_t& socket)
{
    return static_cast<ksocket_t*>(socket.driverdata);
}

constexpr int RecordBytes(int length)
{
    return (RECORD_HEAD_BYTES + length + 3) & ~3;
}

int RecordLength(const uint8_t* record)
{
    return record[1] | record[2] << 8;
}

void Reset(ksocket_t& socket)
{
    socket.receiveMessageLength = 0;
    socket.canSend = true;
}

// Takes the end from the pool unless it exists, and empties it.
bool OpenEnd(ksocket_t*& end, const char* address)
{
    if (!end)
        end = NET_NewKSocket();
    if (!end) {
        Con_Printf("Loop_Connect: no ksocket available\n");
        return false;
    }
    std::ranges::fill(end->address, 0); // a recording holds the whole field
    CopyText(end->address, address);
    Reset(*end);
    return true;
}

// False when the record does not fit.
bool Enqueue(ksocket_t& receiver, int kind, const sizebuf_t& message)
{
    const int length = message.cur_size;
    if (receiver.receiveMessageLength + RecordBytes(length) > NET_MAX_MESSAGE)
        return false;

    uint8_t* record = receiver.receiveMessage + receiver.receiveMessageLength;
    record[0] = kind;
    record[1] = length & 0xFF;
    record[2] = length >> 8;
    std::copy_n(message.data, length, record + RECORD_HEAD_BYTES);
    receiver.receiveMessageLength += RecordBytes(length);
    return true;
}

// Removes the newest unreliable record. False when there is none.
bool DropNewestUnreliable(ksocket_t& receiver)
{
    uint8_t* const queue = receiver.receiveMessage;
    uint8_t* const end = queue + receiver.receiveMessageLength;
    uint8_t* newest = nullptr;
    for (uint8_t* record = queue; record < end; record += RecordBytes(RecordLength(record)))
        if (record[0] == NET_UNRELIABLE)
            newest = record;
    if (!newest)
        return false;

    uint8_t* const next = newest + RecordBytes(RecordLength(newest));
    std::copy(next, end, newest);
    receiver.receiveMessageLength -= static_cast<int>(next - newest);
    return true;
}

int Loop_Init()
{
    return cls.state == CONN_DEDICATED ? DRIVER_UNAVAILABLE : 0;
}

void Loop_Listen(bool) {}

void Loop_Search(bool)
{
    if (!sv.active)
        return;

    hostcache_t& host = hostcache[0];
    host = {.users = net_activeconnections, .maxusers = svs.maxclients, .driver = net_driverlevel};
    CopyText(host.name, K_strcmp(hostname.string, UNNAMED_HOST) == 0 ? LOCAL_HOST : hostname.string);
    CopyText(host.map, sv.name);
    CopyText(host.cname, LOCAL_HOST);
    hostCacheCount = 1;
}

ksocket_t* Loop_Connect(const char* host)
{
    if (K_strcmp(host, LOCAL_HOST) != 0 || !OpenEnd(loopClient, "localhost") || !OpenEnd(loopServer, "LOCAL"))
        return nullptr;

    loopClient->driverdata = loopServer;
    loopServer->driverdata = loopClient;
    loopConnectPending = true;
    return loopClient;
}

// What the client has sent since it connected is discarded.
ksocket_t* Loop_CheckNewConnections()
{
    if (!loopConnectPending)
        return nullptr;

    loopConnectPending = false;
    Reset(*loopClient);
    Reset(*loopServer);
    return loopServer;
}

int Loop_GetMessage(ksocket_t& socket)
{
    if (socket.receiveMessageLength == 0)
        return NET_NOTHING;

    uint8_t* queue = socket.receiveMessage;
    const int kind = queue[0];
    const int length = RecordLength(queue);
    SZ_Clear(net_message);
    SZ_Write(net_message, queue + RECORD_HEAD_BYTES, length);

    std::copy(queue + RecordBytes(length), queue + socket.receiveMessageLength, queue);
    socket.receiveMessageLength -= RecordBytes(length);

    if (kind == NET_RELIABLE && Partner(socket))
        Partner(socket)->canSend = true;
    return kind;
}

int Loop_SendMessage(ksocket_t& socket, const sizebuf_t& message)
{
    if (!Partner(socket))
        return NET_GONE;
    ksocket_t& receiver = *Partner(socket);
    while (!Enqueue(receiver, NET_RELIABLE, message))
        if (!DropNewestUnreliable(receiver))
            Sys_Error("Loop_SendMessage: overflow\n");
    socket.canSend = false;
    return NET_SENT;
}

int Loop_SendUnreliableMessage(ksocket_t& socket, const sizebuf_t& message)
{
    if (!Partner(socket))
        return NET_GONE;
    return Enqueue(*Partner(socket), NET_UNRELIABLE, message) ? NET_SENT : NET_NOTHING;
}

bool Loop_CanSendMessage(ksocket_t& socket)
{
    return Partner(socket) && socket.canSend;
}

bool Loop_CanSendUnreliableMessage(ksocket_t&)
{
    return true;
}

void Loop_Close(ksocket_t& socket)
{
    if (Partner(socket))
        Partner(socket)->driverdata = nullptr;
    Reset(socket);
    (&socket == loopClient ? loopClient : loopServer) = nullptr;
    loopConnectPending = false; // half a pair is no connection to accept
}

void Loop_Shutdown() {}

} // namespace

const net_driver_t LOOPBACK_DRIVER{
    .name = "Loopback",
    .Init = Loop_Init,
    .Listen = Loop_Listen,
    .Search = Loop_Search,
    .Connect = Loop_Connect,
    .CheckNewConnections = Loop_CheckNewConnections,
    .GetMessage = Loop_GetMessage,
    .SendMessage = Loop_SendMessage,
    .SendUnreliableMessage = Loop_SendUnreliableMessage,
    .CanSendMessage = Loop_CanSendMessage,
    .CanSendUnreliableMessage = Loop_CanSendUnreliableMessage,
    .Close = Loop_Close,
    .Shutdown = Loop_Shutdown,
};
