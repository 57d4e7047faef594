// The player slots: taking a connection into one, dropping it again, and text for its reliable message.

#pragma once

#include "core/printf_like.h"
#include "server/state.h"

void SV_CheckForNewClients();

// Opens the client's sign-on to the running level.
void SV_WriteServerInfo(client_t& client);

// Drops host_client. Unless it is a crash, the client is told, and so is the game program while there is one.
void SV_DropClient(bool crash);

void SV_ClientPrintf(const char* format, ...) PRINTF_LIKE(1);     // to host_client's console
void SV_BroadcastPrintf(const char* format, ...) PRINTF_LIKE(1);  // to that of every spawned client
void Host_ClientCommands(const char* format, ...) PRINTF_LIKE(1); // to host_client's command buffer
