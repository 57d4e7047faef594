// Gates, which lead elsewhere in a level; exits, which lead out of it; and the limits that end a match.

#include "sample/game/travel.h"

namespace sample::game {

namespace {

constexpr int SVC_INTERMISSION = 30;
constexpr double SHORTEST_TALLY = 1;   // seconds, so that a button held in the fight does not skip it
constexpr double GATE_THROW = 200;     // units per second
constexpr double GATE_LOCK_TIME = 0.5; // seconds in which one cannot back into a gate again
constexpr int ALL_SEALS = 15;

const field_t<str_t> target{"target"};
const field_t<str_t> targetname{"targetname"};
const field_t<str_t> map{"map"};
const global_t<str_t> next_map{"next_map"};

const auto GateTouch = Function("GateTouch", [] {
    ReturnIf(!IsLivingPlayer(other));
    const ent_t arrival = Find(world, targetname, self[target]);
    ReturnIf(!arrival);

    PlaceAt(other, arrival);
    SetAxes(arrival[angles]);
    other[velocity] = vec_forward * GATE_THROW;
    other[move_lock_time] = now + GATE_LOCK_TIME;
    Effect(GATE_SPLASH, arrival[origin] + vec_forward * 32);
    Sound(other, BODY_CHANNEL, "world/gate.wav");
});

const auto BeginTally = Function("BeginTally", [](const str_t& destination) {
    ReturnIf(tally_time);
    tally_time = now;
    next_map = destination;

    const ent_t camera = Find(world, classname, "tally_camera");
    ForEachPlayer([&](const ent_t& player) {
        player[move_type] = MOVE_NONE;
        player[solid] = SOLID_NOT;
        player[take_damage] = 0;
        player[model_index] = 0;
        player[flags] |= FLAG_NOTARGET;
        If(camera != world, [&] { PlaceAt(player, camera); });
    });
    WriteByte(RELIABLE, SVC_INTERMISSION);
});

// Each level finished earns one of the four seals that the status bar shows.
const auto ExitTouch = Function("ExitTouch", [] {
    ReturnIf(!IsLivingPlayer(other) || tally_time);
    server_flags = (server_flags * 2 + 1) & ALL_SEALS;
    BeginTally(self[map]);
});

// A match that has reached a limit is played again.
void CheckLimits()
{
    ReturnIf(!deathmatch_mode);
    const num_t minutes = CvarValue("timelimit");
    const num_t most_frags = CvarValue("fraglimit");
    const num_t is_over = Local(minutes > 0 && now >= minutes * 60);
    ForEachPlayer([&](const ent_t& player) { is_over = is_over || (most_frags > 0 && player[frags] >= most_frags); });
    If(is_over, [] { BeginTally(map_name); });
}

} // namespace

const function_t<void()> WatchTally = Function("WatchTally", [] {
    If(now > tally_time + SHORTEST_TALLY && (self[button_attack] || self[button_jump]), [] { ChangeLevel(next_map); });
});

// A unit high, so as not to start in the floor.
const function_t<void(ent_t, ent_t)> PlaceAt = Function("PlaceAt", [](const ent_t& ent, const ent_t& marker) {
    ent[angles] = marker[angles];
    ent[send_angles] = 1;
    ent[velocity] = {0, 0, 0};
    ClearFlag(ent, FLAG_ON_GROUND);
    SetOrigin(ent, marker[origin] + vec_t{0, 0, 1});
});

void AddTravel(assets::program_t& program)
{
    program.Add("gate", [] { MakeTrigger(GateTouch); });
    program.Add("exit", [] { MakeTrigger(ExitTouch); });
    program.Set(frame_start_function, CheckLimits);
}

} // namespace sample::game
