// One end of a connection. The records come from a pool that is made at start-up.

#pragma once

#include <cstdint>

constexpr int NET_MAX_MESSAGE = 8192;
constexpr int NET_ADDRESS_BYTES = 64;

struct ksocket_t {
    ksocket_t* next;    // in the active list or the free list
    double connectTime; // by net_time
    double lastReceiveTime;
    bool disconnected; // it is in the free list
    bool canSend;      // a reliable message may be sent now
    int driver;        // the row of the driver table that owns it
    void* driverdata;  // that driver's own link
    int receiveMessageLength;
    uint8_t receiveMessage[NET_MAX_MESSAGE];
    char address[NET_ADDRESS_BYTES];
};

// Adds records to the pool, from the hunk.
void NET_AllocSockets(int count);

// For drivers. Null when the pool is empty or every player slot is taken.
ksocket_t* NET_NewKSocket();
void NET_FreeKSocket(ksocket_t* socket);

extern ksocket_t* net_activeSockets;
