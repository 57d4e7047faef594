// The interpreter: runs statements, and keeps the stacks. A function's locals are fixed globals, so a call saves what
// they hold and a return puts it back; that is all that recursion needs.

#include "vm/interpreter.h"

#include <algorithm>

#include "core/console.h"
#include "core/errors.h"
#include "core/text.h"
#include "vm/builtins.h"
#include "vm/listing.h"
#include "vm/opcodes.h"

namespace {

constexpr int MAX_CALL_DEPTH = 32;
constexpr int MAX_LOCAL_WORDS = 2048;

// One run ends at this statement. A builtin may start another run, with a count of its own, and that one many more:
// so there is a limit on all of them together too.
constexpr int RUNAWAY_LIMIT = 100000;
constexpr int NESTED_RUNAWAY_LIMIT = 100 * RUNAWAY_LIMIT;

struct caller_t {
    const prog_statement_t* statement;
    prog_function_t* function;
};

caller_t pr_stack[MAX_CALL_DEPTH];
int pr_depth;

prog_word_t localstack[MAX_LOCAL_WORDS];
int localstack_used;

prog_function_t* pr_xfunction;
const prog_statement_t* pr_xstatement;

int nested_statements; // since the engine's outermost call

void PrintFrame(const prog_function_t* function)
{
    if (function)
        Con_Printf("%12s : %s\n", function->file, function->name);
    else
        Con_Printf("<NO FUNCTION>\n");
}

void PR_PrintCallStack()
{
    if (pr_depth == 0) {
        Con_Printf("<NO STACK>\n");
        return;
    }
    PrintFrame(pr_xfunction);
    for (int level = pr_depth - 1; level >= 0; level--)
        PrintFrame(pr_stack[level].function);
}

void CopyArguments(const prog_function_t& function)
{
    int local = function.parm_start;
    for (int i = 0; i < function.numparms; i++) {
        const prog_word_t* argument = pr_global_struct->parms[i];
        for (int word = 0; word < function.parm_size[i]; word++)
            pr_globals[local++] = argument[word];
    }
}

// Returns the function's first statement.
const prog_statement_t* EnterFunction(prog_function_t& function)
{
    pr_stack[pr_depth++] = {pr_xstatement, pr_xfunction};
    if (pr_depth >= MAX_CALL_DEPTH)
        PR_RunError("stack overflow");
    if (function.locals > MAX_LOCAL_WORDS - localstack_used)
        PR_RunError("PR_ExecuteProgram: locals stack overflow\n");
    if (function.damaged || function.first_statement < 0)
        PR_RunError("Bad function %s", function.name);

    for (int i = 0; i < function.locals; i++)
        localstack[localstack_used++] = pr_globals[function.parm_start + i];
    CopyArguments(function);
    pr_xfunction = &function;
    return &pr_statements[function.first_statement];
}

// Returns the statement after the call.
const prog_statement_t* LeaveFunction()
{
    if (pr_depth <= 0)
        Sys_Error("prog stack underflow");
    const prog_function_t& function = *pr_xfunction;
    if (function.locals > localstack_used)
        PR_RunError("PR_ExecuteProgram: locals stack underflow\n");

    for (int i = function.locals - 1; i >= 0; i--)
        pr_globals[function.parm_start + i] = localstack[--localstack_used];

    const caller_t& caller = pr_stack[--pr_depth];
    pr_xfunction = caller.function;
    pr_xstatement = caller.statement;
    return caller.statement + 1;
}

// Returns the statement to go on with.
const prog_statement_t* CallFunction(const prog_statement_t& call)
{
    pr_argc = call.op - OP_CALL0;
    const function_ref_t ref = pr_globals[call.a].function;
    if (ref == NO_FUNCTION)
        PR_RunError("NULL function");
    prog_function_t* function = PR_FunctionAt(ref);
    if (!function)
        PR_RunError("Bad function number %i", static_cast<int>(ref));
    if (function->first_statement >= 0)
        return EnterFunction(*function);

    if (function->first_statement <= -pr_numbuiltins)
        PR_RunError("Bad builtin call number");
    pr_builtins[-function->first_statement]();
    return &call + 1;
}

struct stretch_t {
    const prog_statement_t* next; // null when pr_xstatement is a call or a return, which is still to be made
    int length;
};

// The server's hottest loop: runs up to `limit` statements, until one is a call or a return.
stretch_t RunStretch(const prog_statement_t* statement, int limit)
{
    prog_word_t* const globals = pr_globals.data();
    int left = limit;
    do {
        pr_xstatement = statement;
        statement = statement->step(*statement, globals);
    } while (--left != 0 && statement);
    return {statement, limit - left};
}

void CountStatements(int count)
{
    // The file gives the profile its first value, which may be any.
    pr_xfunction->profile = std::min(pr_xfunction->profile, INT32_MAX - count) + count;

    nested_statements += count;
    if (nested_statements > NESTED_RUNAWAY_LIMIT)
        PR_RunError("runaway loop error");
}

prog_function_t& EntryFunction(function_ref_t ref)
{
    prog_function_t* function = PR_FunctionAt(ref);
    if (ref == NO_FUNCTION || !function) {
        if (pr_global_struct->self != WORLD_REF)
            ED_Print(ED_FromRef(pr_global_struct->self));
        Host_Error("PR_ExecuteProgram: NULL function");
    }
    return *function;
}

} // namespace

void PR_ExecuteProgram(function_ref_t function)
{
    const int exit_depth = pr_depth;
    if (exit_depth == 0)
        nested_statements = 0;
    pr_trace = false;

    const prog_statement_t* next = EnterFunction(EntryFunction(function));
    int allowance = RUNAWAY_LIMIT - 1;
    while (pr_depth > exit_depth) {
        if (allowance == 0)
            PR_RunError("runaway loop error");
        if (pr_trace)
            PR_PrintStatementText(*next);

        const stretch_t stretch = RunStretch(next, pr_trace ? 1 : allowance);
        allowance -= stretch.length;
        CountStatements(stretch.length);

        if (stretch.next)
            next = stretch.next;
        else if (pr_xstatement->op >= OP_CALL0)
            next = CallFunction(*pr_xstatement);
        else
            next = LeaveFunction();
    }
}

void PR_RunError(const char* format, ...)
{
    char message[MAX_MESSAGE_TEXT];
    FORMAT_ARGUMENTS(message, format);

    PR_PrintStatementText(*pr_xstatement);
    PR_PrintCallStack();
    Con_Printf("%s\n", message);

    PR_ResetStacks();
    Host_Error("Program error");
}

void PR_ResetStacks()
{
    pr_depth = 0;
    localstack_used = 0;
    pr_xfunction = nullptr;
    pr_xstatement = pr_statements.data();
}

const char* PR_CurrentFunctionName()
{
    return pr_xfunction->name;
}
