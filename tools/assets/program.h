// The assembler for progs.dat. Game logic is written as C++ whose operators emit statements instead of computing:
//
//     using namespace assets::prog;
//
//     const field_t<num_t> speed{"speed"};
//     const auto Hurt = Function("Hurt", [](ent_t victim, num_t amount) {
//         victim[health] -= amount;
//         If(victim[health] <= 0, [&] { Remove(victim); });
//     });
//
//     assets::program_t program;
//     program.Add("spikes", [] { self[touch_function] = Function("Prick", [] { Hurt(other, self[speed]); }); });
//     program.Set(client_enter_function, [] { self[health] = 100; });
//     const assets::bytes_t file = program.Bytes();
//
// Fields, globals and functions are only descriptions. A program takes in those that are added to it and whatever
// they use, and knows each by its name.

#pragma once

#include "assets/bytes.h"
#include "assets/program/assembly.h"
#include "assets/program/engine.h"

namespace assets {

class program_t {
public:
    // The functions that the engine calls start out doing nothing.
    program_t();

    // Adds a function under the name by which a level's entities or a test can ask for it. Returns its number.
    int Add(const prog::function_t<void()>& function);
    int Add(const std::string& name, const std::function<void()>& body);

    // Adds a field that no function uses, but a level or the engine does. Returns its word number.
    template <typename T>
    int Add(const prog::field_t<T>& field)
    {
        return assembly.FieldWord(field.symbol);
    }

    // Returns the global's word number.
    template <typename T>
    int Add(const prog::global_t<T>& global)
    {
        return assembly.GlobalWord(*global.place.global);
    }

    // Chooses one of the functions that the engine calls, such as `client_enter_function`.
    void Set(const prog::global_t<prog::fn_t>& entry, const prog::function_t<void()>& function);
    void Set(const prog::global_t<prog::fn_t>& entry, const std::function<void()>& body);

    bytes_t Bytes() const { return assembly.Bytes(); }

private:
    prog::assembly_t assembly;
};

} // namespace assets
