// What all of the game's logic shares: the engine's numbers, and a few turns of phrase.
//
// A `function_t` is a function of the program. A plain C++ function, like those here, is written out at each use.

#pragma once

#include "assets/program.h"

namespace sample::game {

using namespace assets::prog;

constexpr int MOVE_NONE = 0;
constexpr int MOVE_WALK = 3;
constexpr int MOVE_STEP = 4;
constexpr int MOVE_TOSS = 6;
constexpr int MOVE_PUSH = 7;
constexpr int MOVE_NOCLIP = 8;
constexpr int MOVE_MISSILE = 9;

constexpr int SOLID_NOT = 0;
constexpr int SOLID_TRIGGER = 1;
constexpr int SOLID_BOX = 2;
constexpr int SOLID_BSP = 4;

constexpr int FLAG_MONSTER = 32;
constexpr int FLAG_GODMODE = 64;
constexpr int FLAG_NOTARGET = 128;
constexpr int FLAG_ITEM = 256;
constexpr int FLAG_ON_GROUND = 512;
constexpr int FLAG_WATER_JUMP = 2048;

constexpr int FRAMES_PER_SECOND = 10; // of every animation

constexpr int DAMAGE_AIM_TARGET = 2;
constexpr int EFFECT_MUZZLE_FLASH = 2;

// What stops a traced line.
constexpr int ANYTHING = 0;
constexpr int WALLS_ONLY = 1;

// Where a message goes.
constexpr int UNRELIABLE = 0;
constexpr int RELIABLE = 2;

// An entity's sound replaces the one that it has on the same channel.
enum channel_t { ANY_CHANNEL, WEAPON_CHANNEL, VOICE_CHANNEL, BODY_CHANNEL };

// Effects that the client plays by itself.
enum effect_t { EXPLOSION = 3, BEAM = 6, GATE_SPLASH = 11 };

void Sound(const ent_t& source, channel_t channel, const str_t& name);
void Effect(effect_t effect, const vec_t& position);
void BeamEffect(const ent_t& source, const vec_t& start, const vec_t& end);

void ThinkAfter(const ent_t& thinker, const num_t& seconds, const fn_t& thought);
void ClearFlag(const ent_t& ent, int flag);
void AtMost(const num_t& variable, const num_t& limit);

// Gives `self` the model, and the box of players and wardens.
void SetBody(const str_t& body_model);
// Makes `self` an unseen trigger in the shape of its inline model.
void MakeTrigger(const fn_t& on_touch);

num_t IsPlayer(const ent_t& ent);
num_t IsLivingPlayer(const ent_t& ent);
vec_t Eyes(const ent_t& ent);
void ForEachPlayer(const std::function<void(const ent_t&)>& body);

// Each adds its entity classes, and the functions that the engine calls.
void AddWorld(assets::program_t& program);
void AddPlayer(assets::program_t& program);
void AddWarden(assets::program_t& program);
void AddPickups(assets::program_t& program);
void AddMachines(assets::program_t& program);
void AddTravel(assets::program_t& program);

} // namespace sample::game
