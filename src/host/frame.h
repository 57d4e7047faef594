// One turn of the whole engine.

#pragma once

#include "core/cvar.h"

inline cvar_t host_framerate{"host_framerate", "0"}; // when positive, the seconds that every frame simulates
inline cvar_t host_speeds{"host_speeds", "0"};
inline cvar_t sys_ticrate{"sys_ticrate", "0.05"}; // a dedicated server's frame, in seconds
inline cvar_t serverprofile{"serverprofile", "0"};

// Lets `seconds` pass, and runs a frame if one is due. A game that ends inside it is cleaned up before it returns.
void Host_Frame(float seconds);

// What a dedicated host hands its next frame once `elapsed` seconds have passed since the last, or a negative value
// while it is to sleep. It ticks by "sys_ticrate"; without a positive one, it waits for as long as a frame lasts at the
// least, and hands the time that has passed. A replay never waits.
double Host_DedicatedTick(double elapsed, bool replaying);
