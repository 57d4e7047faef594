// What the clients tell the server.

#pragma once

// Whether the game moves on in this frame: it is not paused, and a lone player is not in the console or a menu.
bool SV_GameRuns();

// Reads every client's messages, and turns each spawned client's latest move into its entity's velocity.
void SV_RunClients();
