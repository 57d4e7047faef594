// The level as a whole: what it loads, its lights, and the entities that only mark a place.

#include "sample/game.h"
#include "sample/game/common.h"

namespace sample::game {

namespace {

constexpr const char* MODELS[] = {
    "progs/player.mdl", "progs/v_caster.mdl", "progs/warden.mdl", "progs/cell.mdl",
    "progs/mend.mdl",   "progs/ember.mdl",    "progs/burst.spr",
};

// The last two are played by the server's physics.
constexpr const char* SOUNDS[] = {
    "player/jump.wav", "player/hurt.wav",  "player/die.wav",    "player/splash.wav", "caster/fire.wav",
    "caster/beam.wav", "warden/sight.wav", "warden/attack.wav", "warden/pain.wav",   "warden/die.wav",
    "items/take.wav",  "world/door.wav",   "world/lift.wav",    "world/stop.wav",    "world/gate.wav",
    "world/hum.wav",   "demon/dland2.wav", "misc/h2ohit1.wav",
};

// Steady, flickering and pulsing: ten letters a second, from 'a' for dark through 'm' for as built.
constexpr const char* LIGHT_STYLES[] = {"m", "mokpmjnqlmhnomkqnlimpo", "ghijklmnopqrrqponmlkjihg"};

void SpawnWorld()
{
    for (const char* name : MODELS)
        PrecacheModel(name);
    for (const char* name : SOUNDS)
        PrecacheSound(name);
    int style = 0;
    for (const char* pattern : LIGHT_STYLES)
        SetLightStyle(style++, pattern);
}

// Clients keep the sound going themselves.
void SpawnHum()
{
    constexpr double VOLUME = 0.6;
    constexpr double ATTENUATION = 3;
    StaticSound(self[origin], "world/hum.wav", VOLUME, ATTENUATION);
    Remove(self);
}

} // namespace

void AddWorld(assets::program_t& program)
{
    program.Add("worldspawn", SpawnWorld);
    program.Add("hum", SpawnHum);
    for (const char* marker : {"player_start", "match_start", "tally_camera", "gate_exit"})
        program.Add(marker, [] {});
}

} // namespace sample::game

assets::bytes_t sample::GameProgram()
{
    using namespace game;
    assets::program_t program;
    for (const auto add : {AddWorld, AddPlayer, AddWarden, AddPickups, AddMachines, AddTravel})
        add(program);
    return program.Bytes();
}
