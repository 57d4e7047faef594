// The server's console variables. Speeds are in units per second.

#pragma once

#include "core/cvar.h"

inline cvar_t sv_maxvelocity{"sv_maxvelocity", "2000"}; // along each axis
inline cvar_t sv_gravity{.name = "sv_gravity", .string = "800", .server = true};
inline cvar_t sv_friction{.name = "sv_friction", .string = "4", .server = true};
inline cvar_t sv_edgefriction{"edgefriction", "2"}; // multiplies the friction in front of a drop
inline cvar_t sv_stopspeed{"sv_stopspeed", "100"};  // friction treats a lower speed as this one
inline cvar_t sv_maxspeed{.name = "sv_maxspeed", .string = "320", .server = true};
inline cvar_t sv_accelerate{"sv_accelerate", "10"};
inline cvar_t sv_idealpitchscale{"sv_idealpitchscale", "0.8"}; // degrees for each unit of rise between two probes
inline cvar_t sv_aim{"sv_aim", "0.93"};                        // the cosine of the widest angle that aiming helps over
inline cvar_t sv_nostep{"sv_nostep", "0"};
