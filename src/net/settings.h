// The network layer's options, console variables and commands.

#pragma once

#include "core/cvar.h"

extern cvar_t net_messagetimeout; // seconds of silence after which a remote connection is closed
extern bool listening;            // remote drivers accept connections

void NET_InitSettings();
