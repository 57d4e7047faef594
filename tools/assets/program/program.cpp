/*
 * Builds a program from its entry functions, each of which is numbered, assembled with the
 * functions still pending, and stored in an engine global that held the empty idle function until
 * then.
 */
#include "assets/program.h"

namespace assets {

using namespace prog;

program_t::program_t() : assembly(EngineGlobals(), EngineFields())
{
    const int idle = Add("idle", [] {});
    for (const symbol_t& global : EngineGlobals())
        if (global.type == type_t::FUNCTION)
            assembly.SetGlobal(global.word, idle);
}

int program_t::Add(const function_t<void()>& function)
{
    const int number = assembly.FunctionNumber(function.routine);
    assembly.AssemblePending();
    return number;
}

int program_t::Add(const std::string& name, const std::function<void()>& body)
{
    return Add(function_t<void()>{name, body});
}

void program_t::Set(const global_t<fn_t>& entry, const function_t<void()>& function)
{
    assembly.SetGlobal(Add(entry), Add(function));
}

void program_t::Set(const global_t<fn_t>& entry, const std::function<void()>& body)
{
    // The name follows the entry, so frame_start_function gets on_frame_start_function and
    // different entries do not clash.
    Set(entry, function_t<void()>{"on_" + entry.place.global->name, body});
}

} // namespace assets
