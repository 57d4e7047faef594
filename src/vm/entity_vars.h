// The engine's fixed view of an entity's first fields, and the values in them that mean something to the engine.

#pragma once

#include "core/vec3.h"
#include "vm/values.h"

// `move_type`
constexpr int MOVETYPE_NONE = 0;
constexpr int MOVETYPE_WALK = 3; // players
constexpr int MOVETYPE_STEP = 4; // monsters: moved by the program, and by gravity
constexpr int MOVETYPE_FLY = 5;
constexpr int MOVETYPE_TOSS = 6;
constexpr int MOVETYPE_PUSH = 7; // doors and lifts
constexpr int MOVETYPE_NOCLIP = 8;
constexpr int MOVETYPE_MISSILE = 9; // flies, and is larger to monsters
constexpr int MOVETYPE_BOUNCE = 10;

// `solid`. Any other value blocks with the entity's box.
constexpr int SOLID_NOT = 0;
constexpr int SOLID_TRIGGER = 1; // is touched, and blocks nothing
constexpr int SOLID_BSP = 4;     // blocks with its brush model

// Bits of `flags`
constexpr int FLAG_FLY = 1;
constexpr int FLAG_SWIM = 2;
constexpr int FLAG_MONSTER = 32;
constexpr int FLAG_GODMODE = 64;
constexpr int FLAG_NOTARGET = 128;
constexpr int FLAG_ITEM = 256; // is touched from further away
constexpr int FLAG_ON_GROUND = 512;
constexpr int FLAG_PARTIAL_GROUND = 1024; // hangs over an edge, and may walk off it
constexpr int FLAG_WATER_JUMP = 2048;

// `take_damage`
constexpr int DAMAGE_AIM_TARGET = 2;

// Bits of `spawn_flags`: the games in which a level's entity is left out
constexpr int INHIBIT_EASY = 256;
constexpr int INHIBIT_MEDIUM = 512;
constexpr int INHIBIT_HARD = 1024;
constexpr int INHIBIT_DEATHMATCH = 2048;

struct entity_vars_t {
    float model_index; // into the model precache; 0 is none
    vec3_t abs_mins;   // the box in the world, set by linking
    vec3_t abs_maxs;
    float mover_time; // a pusher's own clock
    float move_type;
    float solid;
    vec3_t origin;
    vec3_t old_origin; // the last position found not stuck
    vec3_t velocity;
    vec3_t angles;
    vec3_t angular_velocity;
    vec3_t kick_angles;

    string_t classname;
    string_t model; // an entity without one is not sent to clients
    float frame;
    float skin;
    float effects;
    vec3_t mins; // the box, relative to `origin`
    vec3_t maxs;
    vec3_t size; // an x of 0 marks a point

    function_ref_t touch_function;
    prog_word_t unused43;
    function_ref_t think_function;
    function_ref_t blocked_function;
    float think_time; // 0 or less is never
    entity_ref_t ground_entity;

    float health;
    float frags;
    float weapon;
    string_t weapon_model;
    float weapon_frame;
    float current_ammo;
    float ammo_shells;
    float ammo_nails;
    float ammo_rockets;
    float ammo_cells;
    float items;
    float take_damage;
    entity_ref_t chain; // links the results of a radius search
    prog_word_t unused61;

    vec3_t view_offset;
    float button_attack;
    prog_word_t unused66;
    float button_jump;
    float impulse;
    float send_angles; // asks the server to turn the client's view to `angles`
    vec3_t view_angles;
    float ideal_pitch;
    string_t player_name;

    entity_ref_t enemy;
    float flags;
    float colormap; // 0, or the number of the player whose colours the entity wears
    float team;
    prog_word_t unused79;
    float move_lock_time; // until then a player cannot walk backward
    prog_word_t unused81;
    float armor_value;
    float water_level; // 0 dry, 1 feet, 2 waist, 3 eyes
    float water_type;
    float target_yaw;
    float turn_speed; // degrees per step
    prog_word_t unused87;
    entity_ref_t goal_entity;
    float spawn_flags;
    prog_word_t unused90[2];

    float damage_taken;
    float damage_saved;
    entity_ref_t damage_inflictor;
    entity_ref_t owner; // an entity and its owner pass through each other
    vec3_t move_dir;    // the velocity of a jump out of water
    string_t message;   // the world's is the level's title
    float cd_track;
};

constexpr int SYSTEM_FIELD_WORDS = 101;
static_assert(sizeof(entity_vars_t) == SYSTEM_FIELD_WORDS * sizeof(prog_word_t));
