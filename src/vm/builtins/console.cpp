// Builtins that reach the host's console: texts, variables, commands, and the aids to debugging a program.

#include "core/console.h"

#include "core/command_buffer.h"
#include "core/errors.h"
#include "core/text.h"
#include "server/state.h"
#include "vm/builtins/arguments.h"
#include "vm/builtins/operations.h"
#include "vm/interpreter.h"
#include "vm/listing.h"

namespace {

// Every number's text is made here, so each replaces the last.
char pr_string_temp[128];

void ReturnTempText()
{
    ReturnWord({.string = PR_EngineString(pr_string_temp, sizeof pr_string_temp)});
}

void ReportError(const char* kind)
{
    Con_Printf("======%s ERROR in %s:\n%s\n", kind, PR_CurrentFunctionName(), PF_JoinArgs(0));
    ED_Print(SelfEntity());
}

} // namespace

const char* PF_JoinArgs(int first)
{
    static char joined[256];
    joined[0] = '\0';
    for (int i = first; i < pr_argc; i++)
        AppendText(joined, TextArg(i));
    return joined;
}

void PF_floattext()
{
    const auto number = static_cast<double>(FloatArg(0));
    if (number == ToInt(number))
        FormatText(pr_string_temp, "%d", ToInt(number));
    else
        FormatText(pr_string_temp, "%5.1f", number);
    ReturnTempText();
}

void PF_vectortext()
{
    CopyText(pr_string_temp, PR_ValueDisplayText(TYPE_VECTOR, pr_global_struct->parms[0]).data());
    ReturnTempText();
}

void PF_developerprint()
{
    Con_DPrintf("%s", PF_JoinArgs(0));
}

void PF_cvarvalue()
{
    ReturnFloat(Cvar_VariableValue(TextArg(0)));
}

void PF_cvarset()
{
    Cvar_Set(TextArg(0), TextArg(1));
}

void PF_queuecommand()
{
    Cbuf_AddText(TextArg(0));
}

// The name usually comes from a level's entity text, which must not get to run commands of its own.
void PF_changelevel()
{
    if (svs.changelevel_issued)
        return;
    const char* name = TextArg(0);
    char line[MAX_MESSAGE_TEXT];
    if (std::strpbrk(name, ";\n\"") || !FormatText(line, "changelevel %s\n", name))
        PR_RunError("Bad level name");
    svs.changelevel_issued = true;
    Cbuf_AddText(line);
}

void PF_printedict()
{
    ED_PrintNum(ED_Number(EntityArg(0)));
}

void PF_printalledicts()
{
    ED_PrintEdicts();
}

void PF_traceenable()
{
    pr_trace = true;
}

void PF_tracedisable()
{
    pr_trace = false;
}

void PF_breakstatement()
{
    Con_Printf("break statement\n");
    PR_RunError("Stopped by the program");
}

void PF_servererror()
{
    ReportError("SERVER");
    Host_Error("Program error");
}

void PF_objecterror()
{
    ReportError("OBJECT");
    ED_Free(SelfEntity());
    Host_Error("Program error");
}

void PF_unimplemented()
{
    PR_RunError("unimplemented bulitin");
}
