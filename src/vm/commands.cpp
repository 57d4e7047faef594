// The console's view of the game program: commands that inspect it, and variables that exist for its use.

#include <algorithm>

#include "core/command.h"
#include "core/console.h"
#include "core/text.h"
#include "server/state.h"
#include "vm/listing.h"
#include "vm/program.h"

namespace {

constexpr int PROFILE_LINES = 10;

// The game program reaches variables by name, through PF_cvarvalue and PF_cvarset, so a renamed
// entry would be lost to programs that use the old name.
cvar_t program_variables[] = {
    {"nomonsters", "0"},   {"gamecfg", "0"},      {"scratch1", "0"},           {"scratch2", "0"},
    {"scratch3", "0"},     {"scratch4", "0"},     {"savedgamecfg", "0", true}, {"saved1", "0", true},
    {"saved2", "0", true}, {"saved3", "0", true}, {"saved4", "0", true},
};

// The program and its entities are part of the level's memory.
template <command_handler_t COMMAND>
void WithLevel()
{
    if (sv.active)
        COMMAND();
    else
        Con_Printf("No level is running.\n");
}

void ED_PrintEdict_f()
{
    const int number = K_atoi(Cmd_Argv(1));
    // Checked here because EDICT_NUM treats a bad number as a fatal error, too harsh for a typing
    // mistake. The limit is the records handed out so far, not the room for more.
    if (number < 0 || number >= sv.num_edicts)
        Con_Printf("Bad edict number\n");
    else
        ED_PrintNum(number);
}

void ED_Count_f()
{
    int active = 0;
    int with_model = 0;
    int solid = 0;
    int stepping = 0;
    for (int i = 0; i < sv.num_edicts; i++) {
        const edict_t& ent = EDICT_NUM(i);
        if (ent.free)
            continue;
        active++;
        // Each comparison adds 0 or 1. The groups overlap, so the three counts need not add up to
        // `active`.
        with_model += ent.v.model != NO_STRING;
        solid += ent.v.solid != SOLID_NOT;
        stepping += ent.v.move_type == MOVETYPE_STEP;
    }
    Con_Printf("num_edicts:%3i\n", sv.num_edicts);
    Con_Printf("active    :%3i\n", active);
    Con_Printf("view      :%3i\n", with_model);
    Con_Printf("touch     :%3i\n", solid);
    Con_Printf("step      :%3i\n", stepping);
}

void PR_Profile_f()
{
    for (int line = 0; line < PROFILE_LINES; line++) {
        // Clearing each count once printed makes the next pass find the next busiest function.
        // Counts of 50, 30 and 0 print two lines and stop.
        const auto busiest = std::ranges::max_element(pr_functions, {}, &prog_function_t::profile);
        if (busiest == pr_functions.end() || busiest->profile <= 0)
            break;
        Con_Printf("%7i %s\n", busiest->profile, busiest->name);
        busiest->profile = 0;
    }
    // Functions beyond the printed lines still hold counts. Clearing them makes the next report
    // cover only the time since this one; negative counts are kept.
    for (prog_function_t& function : pr_functions)
        function.profile = std::min(function.profile, 0);
}

} // namespace

void PR_Init()
{
    // The command is a template argument of WithLevel, so each instance is a plain function that
    // fits this table.
    Cmd_AddCommands({
        {"edict", WithLevel<ED_PrintEdict_f>},
        {"edicts", WithLevel<ED_PrintEdicts>},
        {"edictcount", WithLevel<ED_Count_f>},
        {"profile", WithLevel<PR_Profile_f>},
    });
    for (cvar_t& variable : program_variables)
        Cvar_RegisterVariable(variable);
}
