// The client as the host sees it: connecting, signing on, and the two halves of its frame.

#pragma once

#include "client/state.h"
#include "core/cvar.h"

inline cvar_t cl_name{.name = "_cl_name", .string = "player", .archive = true};
inline cvar_t cl_color{.name = "_cl_color", .string = "0", .archive = true}; // shirt * 16 + pants

void CL_Init();

void CL_EstablishConnection(const char* host);
// Ends a game, a recording or a playback. A local server that the client was connected to stops as well.
void CL_Disconnect();
void CL_Disconnect_f();

// Queues the answer to the stage that cls.signon has just reached.
void CL_SignonReply();

// Forgets the level.
void CL_ClearState();

// Queues the demo loop's next entry.
void CL_NextDemo();

// Sends this frame's move, and the commands that are waiting.
void CL_SendCmd();
// Takes in the server's messages, and lists what is to be drawn.
void CL_ReadFromServer();
void CL_DecayLights();

// Sends the running command line to the server.
void Cmd_ForwardToServer();
