// A dedicated host with two player slots and one room, in which a test runs the functions of its own program.

#pragma once

#include <gmock/gmock.h>

#include "assets/program.h"
#include "server/state.h"
#include "support/engine.h"
#include "vm/edict.h"
#include "vm/strings.h"
#include "vm/tables.h"

using namespace assets::prog;
using assets::program_t;
using testing::HasSubstr;
using testing::Not;

// Values exist only while a function is being assembled, so a test's expression is a function too.
#define LATER(...) [] { return __VA_ARGS__; }

// The room spans -512 to 512 in x and y, and 0 to 256 in z. A second one, sealed from it, lies around (2000, 0, 64).
class Machine : public Engine {
public:
    Machine();

    // Starts the level anew with this program. "worldspawn" does nothing, unless the program has one.
    // Returns what was printed, but for the names of the files opened.
    std::string Start(program_t program);
    std::string Start(const assets::bytes_t& file);

    // Each returns what was printed, and then "Host_Error: " and the message, if one ended the run.
    std::string Try(const std::function<void()>& action);
    std::string Call(const std::string& function);
    std::string Execute(const block_t& body); // as the only function of a new program

    // The value of an expression in a new program.
    float Number(const std::function<num_t()>& expression);
    vec3_t Vector(const std::function<vec_t()>& expression);
    std::string Text(const std::function<str_t()>& expression);
};

// Where a table begins in a program's file, by the offset of that fact in the header.
enum header_field_t { STATEMENTS = 8, GLOBAL_DEFS = 16, FIELD_DEFS = 24, FUNCTIONS = 32, STRINGS = 40, GLOBALS = 48 };

// The value of a named global.
prog_word_t& Global(const char* name);

void PrintTo(vec3_t v, std::ostream* out);
