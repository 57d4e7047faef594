// Connections, as the host, the server and the client use them. Each operation goes to the driver that owns the
// connection, and accepts one that is null or closed.

#pragma once

#include "core/cvar.h"
#include "core/message.h"
#include "net/socket.h"

// What a receive or a send gives.
constexpr int NET_GONE = -1;      // the connection is closed, or has failed
constexpr int NET_NOTHING = 0;    // no message was waiting, or this one was not sent
constexpr int NET_SENT = 1;       // the message has gone out
constexpr int NET_RELIABLE = 1;   // a reliable message is now in net_message
constexpr int NET_UNRELIABLE = 2; // an unreliable one is

constexpr const char* UNNAMED_HOST = "UNNAMED";
extern cvar_t hostname;

extern double net_time;           // the clock at the latest operation
extern int net_activeconnections; // counted by the server
extern int net_hostport;

// After the player slots have been set up.
void NET_Init();
void NET_Shutdown();

// Runs the poll procedures that are due.
void NET_Poll();

double SetNetTime();

// Null when no driver reaches the host. With no name, connects to the only server that a search finds.
ksocket_t* NET_Connect(const char* host);
ksocket_t* NET_CheckNewConnections();
void NET_Close(ksocket_t* socket);

int NET_GetMessage(ksocket_t* socket);
int NET_SendMessage(ksocket_t* socket, const sizebuf_t& message);
int NET_SendUnreliableMessage(ksocket_t* socket, const sizebuf_t& message);

// Whether the last reliable message has been taken, so that another may be sent.
bool NET_CanSendMessage(ksocket_t* socket);

// Whether it is a local connection whose other end has been closed. It will never be able to send again.
bool NET_IsAbandoned(const ksocket_t& socket);

// Sends a reliable message to every active slot. Returns how many did not take it within the time. A local
// connection that cannot send at once is passed over, and not counted.
int NET_SendToAll(const sizebuf_t& message, int seconds);
