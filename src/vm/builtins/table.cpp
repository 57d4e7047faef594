// The builtins' numbers. Compiled programs hold them, so none may move.

#include "server/monster_move.h"
#include "vm/builtins.h"
#include "vm/builtins/operations.h"

// An entry's position is its number; the numbers at the right are only comments, so inserting or
// deleting a line would shift every builtin after it. Unused numbers hold PF_unimplemented, so a
// call to one stops the program with an error instead of jumping through a null pointer. Too few
// entries would still compile and leave nulls at the end. A new builtin can take the place of a
// PF_unimplemented, or go last with `pr_numbuiltins` raised. Some functions stand at two numbers,
// such as PF_returnarg at 68 and 77, and both must stay. Number 67 goes straight to the server's
// SV_StepTowardGoal.
const builtin_t pr_builtins[pr_numbuiltins] = {
    PF_unimplemented,     // 0
    PF_anglevectors,      // 1
    PF_setorigin,         // 2
    PF_setmodel,          // 3
    PF_setsize,           // 4
    PF_unimplemented,     // 5
    PF_breakstatement,    // 6
    PF_random,            // 7
    PF_entitysound,       // 8
    PF_normalize,         // 9
    PF_servererror,       // 10
    PF_objecterror,       // 11
    PF_vectorlength,      // 12
    PF_vectoryaw,         // 13
    PF_spawn,             // 14
    PF_remove,            // 15
    PF_traceline,         // 16
    PF_visibleclient,     // 17
    PF_Find,              // 18
    PF_precache_sound,    // 19
    PF_precache_model,    // 20
    PF_clientcommand,     // 21
    PF_findinradius,      // 22
    PF_printall,          // 23
    PF_printclient,       // 24
    PF_developerprint,    // 25
    PF_floattext,         // 26
    PF_vectortext,        // 27
    PF_printalledicts,    // 28
    PF_traceenable,       // 29
    PF_tracedisable,      // 30
    PF_printedict,        // 31
    PF_walkstep,          // 32
    PF_unimplemented,     // 33
    PF_settletofloor,     // 34
    PF_setlightstyle,     // 35
    PF_roundnearest,      // 36
    PF_floor,             // 37
    PF_ceil,              // 38
    PF_unimplemented,     // 39
    PF_onsolidground,     // 40
    PF_pointcontents,     // 41
    PF_unimplemented,     // 42
    PF_fabs,              // 43
    PF_autoaim,           // 44
    PF_cvarvalue,         // 45
    PF_queuecommand,      // 46
    PF_nextentity,        // 47
    PF_particle,          // 48
    PF_changeyaw,         // 49
    PF_unimplemented,     // 50
    PF_vectorangles,      // 51
    PF_writebyte,         // 52
    PF_writechar,         // 53
    PF_writeshort,        // 54
    PF_writelong,         // 55
    PF_writecoord,        // 56
    PF_writeangle,        // 57
    PF_writestring,       // 58
    PF_writeentity,       // 59
    PF_unimplemented,     // 60
    PF_unimplemented,     // 61
    PF_unimplemented,     // 62
    PF_unimplemented,     // 63
    PF_unimplemented,     // 64
    PF_unimplemented,     // 65
    PF_unimplemented,     // 66
    SV_StepTowardGoal,    // 67
    PF_returnarg,         // 68
    PF_staticentity,      // 69
    PF_changelevel,       // 70
    PF_unimplemented,     // 71
    PF_cvarset,           // 72
    PF_centerprintclient, // 73
    PF_staticsound,       // 74
    PF_precache_model,    // 75
    PF_precache_sound,    // 76
    PF_returnarg,         // 77
    PF_copyspawnparms,    // 78
};
