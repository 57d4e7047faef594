/*
 * Builds the game files that the tests run on and plays a client against the server, frame by
 * frame. Data compiles the level and program for the engine, after which the constructor starts
 * the level. What the client sends goes out before a frame is run, and Receive then sorts the
 * answers: reliable messages pile up until the next Connect or Send, while of the others just the
 * latest is kept.
 */
#include "game.h"

#include "net/net.h"
#include "server/level.h"
#include "ui/key_codes.h"
#include "vm/strings.h"

namespace {

using namespace assets::prog;

void AddEntityClasses(assets::program_t& program)
{
    // The order counts: it gives the sounds the numbers 1 and 2, by which the physics tests look
    // for them.
    program.Add("worldspawn", [] {
        PrecacheModel("progs/player.mdl");
        PrecacheSound("misc/h2ohit1.wav");
        PrecacheSound("demon/dland2.wav");
    });
    program.Add("mover", [] {
        self[solid] = SOLID_BSP;
        self[move_type] = MOVETYPE_PUSH;
        SetModel(self, self[model]);
    });
    program.Set(client_enter_function, [] {
        self[health] = 100;
        self[solid] = SOLID_BOX;
        self[move_type] = MOVETYPE_WALK;
        self[view_offset] = {0, 0, 22};
        // The box reaches 24 below the origin, so the player enters one unit above the floor.
        self[origin] = {0, 0, 25};
        SetModel(self, "progs/player.mdl");
        // Follows SetModel, which in QuakeC sets a size of its own.
        SetSize(self, {-16, -16, -24}, {16, 16, 32});
    });
}

test_functions_t AddTestFunctions(assets::program_t& program)
{
    const auto add = [&](const char* name, const block_t& body) { return function_ref_t{program.Add(name, body)}; };
    return {
        .count = add("Count",
                     [] {
                         self[frags] += 1;
                         self[goal_entity] = other;
                         self[health] = now;
                     }),
        .halt = add("Halt",
                    [] {
                        self[velocity] = {0, 0, 0};
                    }),
        .remove_enemy = add("RemoveEnemy",
                            [] {
                                self[frags] += 1;
                                Remove(self[enemy]);
                            }),
        .banish_enemy = add("BanishEnemy",
                            [] {
                                self[frags] += 1;
                                SetOrigin(self[enemy], {-200, -200, 100});
                            }),
        .chase = add("Chase",
                     [] {
                         StepTowardGoal(8);
                         // The server zeroes the think time when it runs the function, so each
                         // step has to ask for the next.
                         self[think_time] = now + 0.1;
                     }),
    };
}

GameData Data(const assets::level_t& level, const Game::program_change_t& change, test_functions_t& functions)
{
    assets::program_t program;
    AddEntityClasses(program);
    functions = AddTestFunctions(program);
    // Comes after the standard functions, so that a test can replace them. An empty std::function
    // would throw if called.
    if (change)
        change(program);
    return GameData::Sample().Add("maps/test.bsp", assets::CompileLevel(level)).Add("progs.dat", program.Bytes());
}

// The buffer points into the vector, which must therefore outlive it. Marking it full makes all of
// the bytes count as written.
sizebuf_t AsMessage(bytes_t& bytes)
{
    sizebuf_t buffer = SZ_Over(bytes);
    buffer.cur_size = buffer.max_size;
    return buffer;
}

} // namespace

assets::level_t Hall()
{
    return {.brushes = assets::Room({-256, -256, 0}, {256, 256, 256}, {"wall"})};
}

assets::level_t HallWith(assets::xyz_t from, assets::xyz_t to, assets::contents_t contents)
{
    assets::level_t level = Hall();
    level.brushes.push_back(
        assets::Box(from, to, {contents == assets::contents_t::SOLID ? "wall" : "*water"}, contents));
    return level;
}

assets::level_t HallWithMover(assets::xyz_t from, assets::xyz_t to)
{
    assets::level_t level = Hall();
    level.entities.push_back({.classname = "mover", .brushes = {assets::Box(from, to, {"wall"})}});
    return level;
}

// Data fills `functions` while `engine` is being built. This works because `functions` is declared
// first; the other way round, its own initializer would wipe the references afterwards.
Game::Game(const assets::level_t& level, const program_change_t& change, const arguments_t& arguments)
    : engine(Data(level, change, functions), arguments)
{
    key_dest = KEYDEST_GAME;
    SV_SpawnServer("test");
}

std::string Game::Frames(int count)
{
    std::string printed;
    for (int i = 0; i < count; i++) {
        printed += engine.Frames(1);
        Receive();
    }
    return printed;
}

void Game::Receive()
{
    // Zero means that nothing is waiting and a negative result that the connection is gone. Either
    // ends the loop.
    for (int kind = 0; (kind = NET_GetMessage(connection)) > 0;) {
        if (kind == NET_RELIABLE)
            assets::PutBytes(reliable, Contents(net_message));
        else
            datagram = Contents(net_message);
    }
}

std::string Game::Connect()
{
    NET_Close(connection);
    connection = NET_Connect("local");
    reliable.clear();
    return Frames(1);
}

std::string Game::Send(const bytes_t& bytes)
{
    bytes_t storage = bytes;
    NET_SendMessage(connection, AsMessage(storage));
    // Cleared before the frame runs, so that `reliable` then holds just what came after this
    // message.
    reliable.clear();
    return Frames(1);
}

std::string Game::Command(const std::string& line)
{
    return Send(Bytes(clc_command, line));
}

entity_vars_t& Game::Join(vec3_t start)
{
    Connect();
    for (const char* reply : {"prespawn", "spawn", "begin"})
        Command(reply);
    // The enter function has put the player at its own spot, so the wanted place is set after the
    // sign-on, and any speed gathered by then is removed.
    Place(Player(), start);
    Player().v.velocity = vec3_origin;
    Pass(0.125);
    return Player().v;
}

void Game::Move(int forward, int yaw, int buttons, int impulse_number) const
{
    const bytes_t time = Bytes(0, 0, 0, 0);
    // A full turn is 256 on the wire, so 90 degrees become 64. Integer division drops the rest.
    const bytes_t view = Bytes(0, yaw * 256 / 360, 0);
    bytes_t move = Bytes(clc_move, time, view, Short(forward), Short(0), Short(0), buttons, impulse_number);
    NET_SendUnreliableMessage(connection, AsMessage(move));
}

edict_t& Game::Spawn(vec3_t at, int solidity, int movement)
{
    edict_t& ent = ED_Alloc();
    ent.v.origin = at;
    ent.v.solid = static_cast<float>(solidity);
    ent.v.move_type = static_cast<float>(movement);
    ent.v.model = PR_EngineString("progs/player.mdl");
    ent.v.model_index = static_cast<float>(SV_ModelIndex("progs/player.mdl"));
    // Resize also links the entity, so it comes when origin and solidity are already set.
    Resize(ent, {-16, -16, -24}, {16, 16, 32});
    return ent;
}

void Game::Place(edict_t& ent, vec3_t at)
{
    ent.v.origin = at;
    // The server finds entities by where they were last linked, so a new origin needs a new link.
    // False keeps it from setting off triggers.
    SV_LinkEdict(ent, false);
}

void Game::Resize(edict_t& ent, vec3_t low, vec3_t high)
{
    ent.v.mins = low;
    ent.v.maxs = high;
    ent.v.size = high - low;
    SV_LinkEdict(ent, false);
}
