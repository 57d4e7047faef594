// Running the game program.

#pragma once

#include "core/printf_like.h"
#include "vm/values.h"

// Runs a function and all that it calls. The caller sets the globals `self`, `other` and `time` first.
// May be called from a builtin, in the middle of another run.
void PR_ExecuteProgram(function_ref_t function);

// Reports a fault of the program, with the statement and the calls that led to it, and ends the game.
[[noreturn]] void PR_RunError(const char* format, ...) PRINTF_LIKE(1);

// Forgets the calls in progress. A game may end in the middle of a run, and its clean-up runs the program again.
void PR_ResetStacks();

// For the builtins.

inline int pr_argc;   // arguments of the latest call
inline bool pr_trace; // list each statement as it runs

const char* PR_CurrentFunctionName();
