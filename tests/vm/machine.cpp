/*
 * Runs a test's own program inside a spawned level and hands the outcome back as text or as a
 * value. Start puts the program's file in place and spawns the room, then Call runs a function by
 * name, so a level has to be started first. Both go through Try, which turns a host abort into
 * text. Number, Vector and Text read the shared return slot of the globals straight after the
 * call.
 */
#include "machine.h"

#include <sstream>

#include "assets/level.h"
#include "core/errors.h"
#include "server/level.h"
#include "vm/interpreter.h"

namespace {

GameData Rooms()
{
    assets::level_t level;
    level.brushes = assets::Room({-512, -512, 0}, {512, 512, 256}, {"stone"});
    for (const assets::brush_t& slab : assets::Room({1900, -100, 0}, {2100, 100, 128}, {"stone"}))
        level.brushes.push_back(slab);
    return GameData::Minimal().Add("maps/room.bsp", assets::CompileLevel(level));
}

// The server gives every player this model's number.
const auto PrecachePlayer = Function("worldspawn", [] { PrecacheModel("progs/player.mdl"); });

} // namespace

// The compiled room also serves as the player model's file, so that the precache finds something
// to load.
Machine::Machine() : Engine(Rooms().Add("progs/player.mdl", Rooms().files["maps/room.bsp"]), {"-dedicated", "2"}) {}

std::string Machine::Start(program_t program)
{
    program.Add(PrecachePlayer);
    return Start(program.Bytes());
}

std::string Machine::Start(const assets::bytes_t& file)
{
    dir.Write("ym1/progs.dat", file);
    std::istringstream lines{Try([] { SV_SpawnServer("room"); })};
    std::string printed;
    // A last line without a newline gains one here, so a host error from Start ends in a newline
    // while one from Call does not.
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("FindFile: ") && !line.starts_with("PackFile: "))
            printed += line + '\n';
    return printed;
}

std::string Machine::Try(const std::function<void()>& action)
{
    std::string ending;
    host_abortserver = true;
    const std::string printed = Printed([&] {
        try {
            action();
        } catch (const host_abort_t& abort) {
            ending = std::string{"Host_Error: "} + abort.message;
        }
    });
    // Cleared after either ending, so that an aborted run does not leave its state to the next
    // one.
    host_abortserver = host_in_error = false;
    return printed + ending;
}

std::string Machine::Call(const std::string& function)
{
    return Try([&] { PR_ExecuteProgram(PR_FunctionRef(*ED_FunctionByName(function.c_str()))); });
}

std::string Machine::Execute(const block_t& body)
{
    program_t program;
    program.Add("test", body);
    // A failed expectation does not return, so the function is called even if the start printed
    // something.
    EXPECT_EQ(Start(program), "");
    return Call("test");
}

float Machine::Number(const std::function<num_t()>& expression)
{
    EXPECT_EQ(Execute([&] { Return(expression()); }), "");
    return pr_global_struct->return_value[0].number;
}

vec3_t Machine::Vector(const std::function<vec_t()>& expression)
{
    EXPECT_EQ(Execute([&] { Return(expression()); }), "");
    return PR_Vector(pr_global_struct->return_value);
}

std::string Machine::Text(const std::function<str_t()>& expression)
{
    EXPECT_EQ(Execute([&] { Return(expression()); }), "");
    return PR_Text(pr_global_struct->return_value[0].string);
}

prog_word_t& Global(const char* name)
{
    return pr_globals[ED_GlobalDefByName(name)->ofs];
}

void PrintTo(vec3_t v, std::ostream* out)
{
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
