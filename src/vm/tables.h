// The loaded program's tables, in this machine's own layout, and look-ups in them. For the virtual machine's own files.

#pragma once

#include <span>

#include "vm/system_vars.h"

enum value_type_t {
    TYPE_VOID,
    TYPE_STRING,
    TYPE_FLOAT,
    TYPE_VECTOR,
    TYPE_ENTITY,
    TYPE_FIELD,
    TYPE_FUNCTION,
    TYPE_POINTER,
};

constexpr int DEF_SAVEGLOBAL = 0x8000; // in a definition's type: saved games keep this global

// The name and type of a global or a field.
struct prog_def_t {
    const char* name;
    uint16_t type;
    uint16_t ofs; // its first word, as the file gave it: ask Within before using it

    int Type() const { return type & ~DEF_SAVEGLOBAL; }
    int Words() const { return Type() == TYPE_VECTOR ? 3 : 1; }
    bool Within(size_t words) const { return ofs + static_cast<size_t>(Words()) <= words; }
};

struct prog_statement_t {
    // Carries the statement out and returns the one to follow. A call or a return gives null, and is left to the
    // interpreter.
    using step_t = const prog_statement_t* (*)(const prog_statement_t& statement, prog_word_t* globals);

    step_t step;
    uint16_t op;
    int16_t a, b, c; // global word numbers, or a jump's count
};

struct prog_function_t {
    int first_statement; // -n for builtin n
    int parm_start;      // the first of its globals: parameters, then other locals
    int locals;          // words from there that a call saves and restores
    int profile;         // statements executed
    const char* name;
    const char* file;
    int numparms;
    uint8_t parm_size[MAX_PARMS];
    bool damaged; // some of the above lies outside the program, so calling it is an error
};

inline std::span<prog_statement_t> pr_statements; // one more follows the last, to stop a run that falls off the end
inline std::span<prog_def_t> pr_globaldefs;
inline std::span<prog_def_t> pr_fielddefs;
inline std::span<prog_function_t> pr_functions;
inline std::span<prog_word_t> pr_globals; // two more follow the last, since a return always copies three
inline size_t pr_entityfields;            // words in an entity's field block

// Each gives the first match, or null.
const prog_function_t* ED_FunctionByName(const char* name);
const prog_def_t* ED_GlobalDefByName(const char* name);
const prog_def_t* ED_FieldDefByName(const char* name);
const prog_def_t* ED_GlobalDefAt(int word);
const prog_def_t* ED_FieldDefAt(int word);

// Null when the table has no such entry.
prog_function_t* PR_FunctionAt(function_ref_t ref);
function_ref_t PR_FunctionRef(const prog_function_t& function);

// Whether the `count` words from `first` are all globals. True for a count of 0, wherever it starts.
bool PR_AreGlobals(int first, int count);

// GetEdictFieldValue remembers definitions, which a new program replaces.
void ED_ClearFieldCache();

inline vec3_t& PR_Vector(prog_word_t* words)
{
    return *reinterpret_cast<vec3_t*>(words);
}

inline vec3_t PR_Vector(const prog_word_t* words)
{
    return {words[0].number, words[1].number, words[2].number};
}
