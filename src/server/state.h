// The server's records: the running level, the player slots, and what outlasts a level. Data only.

#pragma once

#include "core/limits.h"
#include "core/message.h"
#include "net/move_cmd.h"
#include "net/protocol.h"

struct edict_t;
struct ksocket_t;
struct model_t;

constexpr int NUM_PING_TIMES = 16;
constexpr int NUM_SPAWN_PARMS = 16;

enum server_state_t { SERVER_LOADING, SERVER_ACTIVE };

// Each place where the sign-on may be cut takes a byte of it for its own: the first of the record that begins there,
// or the last of the program's run that ends there, which stays once a client holds it. So no more than this many fit.
constexpr int MAX_SIGNON_CUTS = MAX_SIGNON;

// Zeroed at every level start.
struct server_t {
    bool active;
    bool paused;
    bool load_game; // the level came from a saved game, so the player's entity exists already
    double time;    // seconds, from 1

    int check_client; // the player that monsters look for, and when it was chosen
    double check_time;

    char name[64];
    char model_name[64]; // "maps/<name>.bsp"
    model_t* world_model;
    const char* model_precache[MAX_MODELS]; // entry 0 is empty; null ends the list
    model_t* models[MAX_MODELS];
    const char* sound_precache[MAX_SOUNDS];
    const char* light_styles[MAX_LIGHTSTYLES]; // null: not set

    int num_edicts; // one past the highest in use
    int max_edicts;
    edict_t* edicts; // records of the program's own size: not to be indexed
    server_state_t state;

    sizebuf_t datagram; // this frame's unreliable news for everyone
    uint8_t datagram_buffer[MAX_DATAGRAM];
    sizebuf_t reliable_broadcast; // this frame's reliable news for everyone: as much as a client's message holds
    uint8_t reliable_broadcast_buffer[MAX_MSGLEN];
    sizebuf_t signon; // baselines, static entities and static sounds, and what the program writes there
    uint8_t signon_buffer[MAX_SIGNON];
    // Where the sign-on may be cut, in order: where one of the server's records begins, or where a client was given
    // all that there was.
    int16_t signon_cuts[MAX_SIGNON_CUTS];
    int num_signon_cuts;
    int signon_run_start;     // where the program's bytes since the last cut begin; -1 when there are none
    bool signon_run_left_out; // a write of that run did not fit, so the rest of it is left out too
};

struct client_t {
    bool active;         // the slot holds a connection
    bool spawned;        // it has signed on, and gets a datagram every frame
    bool privileged;     // may cheat in a deathmatch; nothing sets it
    bool signon_pending; // `message` goes out although the client is not spawned
    bool sending_signon; // after "prespawn": `sv.signon` goes out in pieces, and then the end of the stage
    int signon_sent;     // bytes of `sv.signon` given to the client so far
    double last_message_time;
    ksocket_t* connection;
    move_cmd_t last_cmd;

    sizebuf_t message; // reliable; a client whose message overflows is dropped
    uint8_t message_buffer[MAX_MSGLEN];

    edict_t* edict; // entity number slot + 1
    char name[32];
    int colors; // shirt * 16 + pants
    float ping_times[NUM_PING_TIMES];
    int num_pings;
    float spawn_parms[NUM_SPAWN_PARMS]; // what the program carries from level to level
    int last_frags;                     // as last announced
};

struct server_static_t {
    int maxclients;       // slots in use
    int maxclients_limit; // slots allocated
    client_t* clients;
    int server_flags; // the program's, carried from level to level
    bool changelevel_issued;

    std::span<client_t> Slots() const { return {clients, static_cast<size_t>(maxclients)}; }
    int SlotOf(const client_t& client) const { return static_cast<int>(&client - clients); }
    bool IsPlayer(int entity_number) const { return entity_number >= 1 && entity_number <= maxclients; }
};

inline server_t sv;
inline server_static_t svs;
inline int current_skill; // 0 to 3, fixed at the level's start

// The slot being served, and its entity.
inline client_t* host_client;
inline edict_t* sv_player;
