// The engine's fixed view of the program's first globals. The check value in the program's header vouches for it.

#pragma once

#include <array>

#include "core/vec3.h"
#include "vm/values.h"

constexpr int MAX_PARMS = 8;
constexpr int PARM_WORDS = 3; // a slot holds a vector; any other value uses its first word

struct system_vars_t {
    prog_word_t unused0;
    prog_word_t return_value[PARM_WORDS];
    prog_word_t parms[MAX_PARMS][PARM_WORDS]; // parm0 to parm7

    entity_ref_t self;  // the entity that a called function acts on
    entity_ref_t other; // the second entity of a touch or a block
    prog_word_t unused30;
    float time;
    float frame_time;
    float retouch_frames; // physics frames left in which every entity touches its triggers anew

    string_t map_name;
    float deathmatch;
    float coop;
    prog_word_t unused37;
    float server_flags; // carried from level to level
    float total_secrets;
    float total_monsters;
    float found_secrets;
    float killed_monsters;
    std::array<float, 16> spawn_parms; // one client's, exchanged with its slot around the client functions

    vec3_t vec_forward;
    vec3_t vec_up;
    vec3_t vec_right;

    float trace_all_solid;
    float trace_start_solid;
    float trace_fraction;
    vec3_t trace_end_pos;
    vec3_t trace_plane_normal;
    float trace_plane_dist;
    entity_ref_t trace_entity;
    float trace_in_open;
    float trace_in_water;

    entity_ref_t message_entity; // the client that receives writes to one client
    prog_word_t unused82;

    function_ref_t frame_start_function;
    function_ref_t client_pre_think_function;
    function_ref_t client_post_think_function;
    function_ref_t client_suicide_function;
    function_ref_t client_connect_function;
    function_ref_t client_enter_function;
    function_ref_t client_disconnect_function;
    function_ref_t new_spawn_parms_function;
    function_ref_t change_level_parms_function;
};

constexpr int SYSTEM_GLOBAL_WORDS = 92;
static_assert(sizeof(system_vars_t) == SYSTEM_GLOBAL_WORDS * sizeof(prog_word_t));

// The loaded program's globals. Like all of the program, they last until the level's memory is freed.
extern system_vars_t* pr_global_struct;
