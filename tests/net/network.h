// The network layer on the bare core, with four player slots of which one is in use.

#pragma once

#include <gmock/gmock.h>

#include "client/state.h"
#include "core/game_rules.h"
#include "net/net.h"
#include "server/state.h"
#include "support/core.h"

inline void StartNetwork(connection_state_t state = CONN_DISCONNECTED)
{
    static client_t slots[4];
    svs = {.maxclients = 1, .maxclients_limit = 4, .clients = slots};
    cls.state = state;
    Cvar_RegisterVariable(deathmatch);
    NET_Init();
}

// A view of `text` as a message.
inline sizebuf_t Message(const std::string& text)
{
    const int length = static_cast<int>(text.size());
    return {.data = reinterpret_cast<uint8_t*>(const_cast<char*>(text.data())), .max_size = length, .cur_size = length};
}

// The result of a receive, and the message if there was one.
inline std::pair<int, std::string> Receive(ksocket_t* socket)
{
    const int result = NET_GetMessage(socket);
    return {result, result > 0 ? std::string(net_message.data, net_message.data + net_message.cur_size) : ""};
}
