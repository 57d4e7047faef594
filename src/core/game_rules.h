// The variables that set the kind of game. The host registers them; server, menus and game program read them.

#pragma once

#include "core/cvar.h"

inline cvar_t fraglimit{.name = "fraglimit", .string = "0", .server = true};
inline cvar_t timelimit{.name = "timelimit", .string = "0", .server = true};
inline cvar_t teamplay{.name = "teamplay", .string = "0", .server = true};
inline cvar_t skill{"skill", "1"};
inline cvar_t deathmatch{"deathmatch", "0"};
inline cvar_t coop{"coop", "0"};
inline cvar_t pausable{"pausable", "1"};
