/*
 * Builds the game data for the host tests: a small program and three levels that share one room
 * and differ in the class of one entity. The level's entity picks which spawn function runs, and
 * so whether the level loads quietly, fails or floods the console. The program's functions are
 * written as C++ lambdas, handed over under a name or in place of one of the client functions.
 */
#include "host/small_game.h"

#include "assets/level.h"
#include "assets/program.h"

namespace {

using namespace assets::prog;

// The message holds a tab and the two characters of a written-out line break, which a saved game's
// title must turn into underscores.
assets::bytes_t Room(const char* classname)
{
    assets::level_t level;
    level.brushes = assets::Room({-128, -128, 0}, {128, 128, 128}, {"wall"});
    level.keys = {{"message", "A\troom\\nof one's own making"}};
    level.entities = {{classname, {64, 0, 32}}, {"viewthing", {64, 64, 32}}};
    return CompileLevel(level);
}

assets::bytes_t Program()
{
    // Two dives together would overflow the call stack.
    constexpr int DIVE_DEPTH = 20;
    constexpr int CHATTER_LISTINGS = 10000; // of three entities, some 40 lines each time
    // Calls itself until depth is 1, and the test of `fails` comes after that call. With 20 and 1
    // the error is therefore raised 20 calls deep; with 20 and 0 the calls just unwind. The lambda
    // captures by reference because it names the very function that it defines.
    const function_t<void(num_t, num_t)> dive = Function("dive", [&](const num_t& depth, const num_t& fails) {
        If(depth > 1, [&] { dive(depth - 1, fails); });
        If(fails == 1, [] { ServerError("on request"); });
    });

    assets::program_t program;
    program.Add(field_t<num_t>{"ammo_nails1"});
    program.Add(field_t<num_t>{"ammo_lava_nails"});
    program.Add("worldspawn", [] { PrecacheModel("progs/player.mdl"); });
    program.Add("note", [] {});
    program.Add("fault", [] { ServerError("at spawn"); });
    program.Add("chatterbox", [] {
        const num_t left = CHATTER_LISTINGS;
        While([&] { return left > 0; },
              [&] {
                  PrintAllEdicts();
                  left = left - 1;
              });
    });
    program.Add("viewthing", [] { SetModel(self, "progs/player.mdl"); });
    EnterStanding(program);
    program.Set(client_pre_think_function, [&] { If(self[impulse] == 1, [&] { dive(DIVE_DEPTH, 1); }); });
    program.Set(client_disconnect_function, [&] { dive(DIVE_DEPTH, 0); });
    program.Set(client_suicide_function, [] { self[health] = 0; });
    return program.Bytes();
}

} // namespace

// The box reaches 24 below the origin, so an origin at height 25 puts the feet at 1, just clear of
// the floor. `then` comes last and may override what is set here.
void EnterStanding(assets::program_t& program, const std::function<void()>& then)
{
    program.Set(client_enter_function, [&] {
        self[health] = 100;
        self[move_type] = 3;
        SetModel(self, "progs/player.mdl");
        SetSize(self, Vector(-16, -16, -24), Vector(16, 16, 32));
        SetOrigin(self, Vector(0, 0, 25));
        then();
    });
}

GameData SmallGame()
{
    return GameData::Sample()
        .Add("progs.dat", Program())
        .Add("maps/room.bsp", Room("note"))
        .Add("maps/broken.bsp", Room("fault"))
        .Add("maps/chatty.bsp", Room("chatterbox"));
}
