// The instruction set: what each opcode does, and which of its operands it uses.

#pragma once

#include "vm/tables.h"

// The opcodes that others tell apart.
constexpr int OP_STORE_F = 31;
constexpr int OP_STORE_FNC = 36;
constexpr int OP_IF = 49;
constexpr int OP_IFNOT = 50;
constexpr int OP_CALL0 = 51; // CALL1 to CALL8 follow it; both returns have lower numbers
constexpr int OP_GOTO = 61;

// Null when there is no such opcode.
const char* PR_OpcodeName(int op);

// Gives every statement its step. One that would reach outside the program gets a step that reports it.
void PR_BindStatements();
