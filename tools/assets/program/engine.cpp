/*
 * Keeps both symbol tables in function-local statics, so that inline variables elsewhere can
 * register themselves safely during static initialization.
 */
#include "assets/program/engine.h"

namespace assets::prog {

std::vector<symbol_t>& EngineGlobals()
{
    static std::vector<symbol_t> globals;
    return globals;
}

std::vector<symbol_t>& EngineFields()
{
    static std::vector<symbol_t> fields;
    return fields;
}

num_t SpawnParm(int index)
{
    constexpr int FIRST_WORD = 43;
    return num_t{place_t{FIRST_WORD + index}};
}

} // namespace assets::prog
