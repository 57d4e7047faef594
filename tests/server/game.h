// A server that runs a small level made in the test, under a game program with next to no rules, and a test client
// that plays on it over the loopback driver. The engine's own client stays disconnected.

#pragma once

#include <gmock/gmock.h>

#include "assets/level.h"
#include "assets/program.h"
#include "server/collision.h"
#include "server/state.h"
#include "support/engine.h"

using assets::bytes_t;

constexpr float GAP = 1.0f / 32;     // left between a moved box and what it has hit
constexpr float STANDING = 24 + GAP; // the height of a player's or monster's origin above its floor

constexpr int SOLID_BOX = 2;

// An empty room from -256 to 256 along x and y, and from 0 to 256 high.
assets::level_t Hall();
assets::level_t HallWith(assets::xyz_t mins, assets::xyz_t maxs, assets::contents_t = assets::contents_t::SOLID);

// The hall with a box that is a pusher: Game::Mover().
assets::level_t HallWithMover(assets::xyz_t mins, assets::xyz_t maxs);

// The game program's functions, for the tests to give to entities. Those that count do so in `frags`.
struct test_functions_t {
    function_ref_t count;        // also keeps `other` in `goal_entity`, and `time` in `health`
    function_ref_t halt;         // zeroes the velocity
    function_ref_t remove_enemy; // counts
    function_ref_t banish_enemy; // counts, and moves the enemy to the far corner of the hall
    function_ref_t chase;        // a step of 8 units toward the goal, ten times a second
};

class Game {
public:
    using program_change_t = std::function<void(assets::program_t&)>;

    // Starts the level, as "test".
    explicit Game(const assets::level_t& level = Hall(), const program_change_t& change = {},
                  const arguments_t& arguments = {"-nosound"});

    // Each runs frames, takes what the server sends, and returns what was printed.
    std::string Frames(int count);
    std::string Pass(double seconds) { return Frames(static_cast<int>(seconds / Engine::FRAME_SECONDS)); }
    std::string Connect();
    std::string Send(const bytes_t& message);
    std::string Command(const std::string& line);

    // Takes what the server has sent.
    void Receive();

    // Signs on, and lets the player settle on the floor below `origin`.
    entity_vars_t& Join(vec3_t origin = {0, 0, 25});

    // Sends a move, which the server goes on using until the next one.
    void Move(int forward, int yaw = 0, int buttons = 0, int impulse = 0) const;

    // A linked entity, of a player's size unless another is given.
    static edict_t& Spawn(vec3_t origin, int solid, int move_type = MOVETYPE_NONE);
    static void Place(edict_t& ent, vec3_t origin);
    static void Resize(edict_t& ent, vec3_t mins, vec3_t maxs);

    static edict_t& Player() { return EDICT_NUM(1); }
    static edict_t& Mover() { return EDICT_NUM(svs.maxclients + 1); }

    test_functions_t functions{};
    Engine engine;
    ksocket_t* connection = nullptr;
    bytes_t reliable; // all that has come since the client last sent any
    bytes_t datagram; // the latest
};

// The bytes of a message. A text is written with its terminator, and a number as one byte.
template <typename... Parts>
bytes_t Bytes(const Parts&... parts)
{
    bytes_t bytes;
    const auto put = [&bytes]<typename Part>(const Part& part) {
        if constexpr (std::is_same_v<Part, bytes_t>)
            assets::PutBytes(bytes, part);
        else if constexpr (std::is_convertible_v<Part, std::string>)
            assets::PutBytes(bytes, assets::ToBytes(std::string{part} + '\0'));
        else
            assets::PutU8(bytes, part);
    };
    (put(parts), ...);
    return bytes;
}

inline bytes_t Short(int value)
{
    return Bytes(value & 0xFF, value >> 8 & 0xFF);
}

inline bytes_t Contents(const sizebuf_t& buffer)
{
    return {buffer.data, buffer.data + buffer.cur_size};
}

MATCHER_P(HasBytes, wanted, "")
{
    return std::search(arg.begin(), arg.end(), wanted.begin(), wanted.end()) != arg.end();
}

MATCHER_P(EndsWithBytes, wanted, "")
{
    return arg.size() >= wanted.size() && std::equal(wanted.rbegin(), wanted.rend(), arg.rbegin());
}

MATCHER_P3(IsAt, x, y, z, "")
{
    *result_listener << "which is (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return Length(arg - vec3_t{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}) < 0.002f;
}
