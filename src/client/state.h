// The client's records: its connection, and the level as the server has told it. Data only.

#pragma once

#include "core/limits.h"
#include "core/message.h"
#include "net/move_cmd.h"
#include "net/protocol.h"
#include "render/entity.h"
#include "render/vid.h"

struct ksocket_t;
struct sfx_t;

constexpr int MAX_DEMOS = 8;
constexpr int DEMO_LOOP_STOPPED = -1;
constexpr int MAX_STATS = 32;
constexpr int MAX_STATIC_ENTITIES = 128;
constexpr int MAX_EFRAGS = 640;
constexpr int MAX_DLIGHTS = 32;
constexpr int MAX_VISEDICTS = 256;

enum connection_state_t {
    CONN_DEDICATED, // there is no client
    CONN_DISCONNECTED,
    CONN_CONNECTED, // to a server, or playing a demo
};

enum intermission_t { INTERMISSION_NONE, INTERMISSION_SCORES, INTERMISSION_FINALE, INTERMISSION_CUTSCENE };

// What outlasts a level.
struct client_static_t {
    connection_state_t state;
    char spawn_args[2048]; // what followed the level's name in "map"

    int demo_index; // the demo loop's next entry, or DEMO_LOOP_STOPPED
    char demo_names[MAX_DEMOS][16];
    bool demo_recording;
    bool demo_playback;
    bool time_demo;
    int forced_cd_track; // -1: none

    int signon; // a SIGNON_ stage
    ksocket_t* connection;
    sizebuf_t message; // reliable commands, waiting to be sent
};

// A tint over the whole palette.
struct cshift_t {
    int dest_color[3];
    int percent; // 256 would be the colour alone
};

enum : int { CSHIFT_CONTENTS, CSHIFT_DAMAGE, CSHIFT_BONUS, CSHIFT_POWERUP, NUM_CSHIFTS };

struct scoreboard_t {
    char name[32]; // empty: a free slot
    int frags;
    int colors;                           // shirt * 16 + pants
    uint8_t translations[COLORMAP_BYTES]; // the colour map, in this player's colours
};

// Zeroed at every server info. Of each pair of values, [0] is the latest.
struct client_state_t {
    int move_count;
    move_cmd_t last_cmd;

    int stats[MAX_STATS];
    int items;
    float item_time[32]; // when each item bit was last switched on
    float face_anim_time;

    cshift_t color_shifts[NUM_CSHIFTS];
    cshift_t prev_color_shifts[NUM_CSHIFTS];

    vec3_t demo_angles[2];
    vec3_t view_angles;
    vec3_t velocity_received[2];
    vec3_t velocity;
    vec3_t kick_angles;

    // The pitch drifts toward the slope of the floor.
    float ideal_pitch;
    float pitch_velocity;
    bool no_drift;
    float drift_move;
    double last_stop;

    float view_height;
    bool paused;
    bool on_ground;
    bool in_water;

    intermission_t intermission;
    int completed_time; // whole seconds

    double server_time[2];
    double time; // held between the two server times
    double old_time;
    float last_message_time; // in real time

    model_t* model_precache[MAX_MODELS];
    sfx_t* sound_precache[MAX_SOUNDS];
    char level_name[40];
    int view_entity;
    int maxclients;
    int game_type;

    model_t* world_model;
    efrag_t* free_efrags;
    int num_entities; // one past the highest seen
    int num_statics;
    entity_t weapon_entity;

    int cd_track, loop_track;
    scoreboard_t* scores; // one for each slot
};

inline client_static_t cls;
inline client_state_t cl;

inline entity_t cl_entities[MAX_EDICTS];
inline entity_t cl_static_entities[MAX_STATIC_ENTITIES];
inline efrag_t cl_efrags[MAX_EFRAGS];
inline dlight_t cl_dlights[MAX_DLIGHTS];
inline lightstyle_t cl_lightstyle[MAX_LIGHTSTYLES];

// What is to be drawn in this frame.
inline entity_t* cl_visedicts[MAX_VISEDICTS];
inline int cl_numvisedicts;

inline bool noclip_anglehack; // the last "noclip" switched it on
