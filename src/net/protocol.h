// The numbers of the messages between server and client. A message is a run of items, each a kind byte and a payload.

#pragma once

#include <cstdint>

constexpr int PROTOCOL_VERSION = 15;

constexpr int MAX_MSGLEN = 8000;   // bytes of a reliable message
constexpr int MAX_DATAGRAM = 1024; // bytes of an unreliable one
constexpr int MAX_SIGNON = 8192;

// Server to client. A kind byte with EU_FAST_UPDATE set begins an entity update instead.
enum : int {
    svc_bad,
    svc_nop,
    svc_disconnect,
    svc_updatestat,       // byte index, long value
    svc_version,          // long protocol
    svc_setview,          // short entity
    svc_sound,            // byte SOUND_ bits and their values, short entity * 8 + channel, byte sound, position
    svc_time,             // float
    svc_print,            // string
    svc_stufftext,        // string, for the command buffer
    svc_setangle,         // angles
    svc_serverinfo,       // long protocol, byte slots, byte game type, string title, model names, sound names
    svc_lightstyle,       // byte style, string
    svc_updatename,       // byte slot, string
    svc_updatefrags,      // byte slot, short
    svc_clientdata,       // short CD_ bits and their values, then health, ammunition and weapon
    svc_stopsound,        // short entity * 8 + channel
    svc_updatecolors,     // byte slot, byte shirt * 16 + pants
    svc_particle,         // position, 3 chars direction * 16, byte count, byte colour
    svc_damage,           // byte armour, byte blood, position
    svc_spawnstatic,      // bytes model, frame, colormap, skin; then a coord and an angle for each axis
    svc_spawnbinary,      // obsolete
    svc_spawnbaseline,    // short entity, then as svc_spawnstatic
    svc_temp_entity,      // byte TEMP_ kind, and its payload
    svc_setpause,         // byte
    svc_signonnum,        // byte stage
    svc_centerprint,      // string
    svc_killedmonster,    //
    svc_foundsecret,      //
    svc_spawnstaticsound, // position, byte sound, byte volume, byte attenuation * 64
    svc_intermission,     //
    svc_finale,           // string
    svc_cdtrack,          // byte track, byte loop track
    svc_sellscreen,       //
    svc_cutscene,         // string
};

// Client to server.
enum : int {
    clc_bad,
    clc_nop,
    clc_disconnect,
    clc_move,    // float time, angles, shorts forward, side and up, byte BUTTON_ bits, byte impulse
    clc_command, // string
};

constexpr int BUTTON_ATTACK = 0x1;
constexpr int BUTTON_JUMP = 0x2;

// The stages of entering a level. Each is the server's answer to the client's reply to the one before.
enum : int { SIGNON_NONE, SIGNON_SERVERINFO, SIGNON_PRESPAWN, SIGNON_SPAWN, SIGNON_DONE };

enum : int { GAMETYPE_COOP, GAMETYPE_DEATHMATCH };

// What an entity update carries. What it leaves out is as in the entity's baseline.
constexpr int EU_MORE_BITS = 0x0001;
constexpr int EU_ORIGIN_X = 0x0002;
constexpr int EU_ORIGIN_Y = 0x0004;
constexpr int EU_ORIGIN_Z = 0x0008;
constexpr int EU_YAW = 0x0010;
constexpr int EU_NO_LERP = 0x0020;
constexpr int EU_FRAME = 0x0040;
constexpr int EU_FAST_UPDATE = 0x0080;
constexpr int EU_PITCH = 0x0100;
constexpr int EU_ROLL = 0x0200;
constexpr int EU_MODEL = 0x0400;
constexpr int EU_COLORMAP = 0x0800;
constexpr int EU_SKIN = 0x1000;
constexpr int EU_EFFECTS = 0x2000;
constexpr int EU_LONG_ENTITY = 0x4000;
constexpr int EU_ORIGIN_BITS[] = {EU_ORIGIN_X, EU_ORIGIN_Y, EU_ORIGIN_Z};
constexpr int EU_ANGLE_BITS[] = {EU_PITCH, EU_YAW, EU_ROLL};

// What svc_clientdata carries.
constexpr int CD_VIEW_HEIGHT = 0x0001;
constexpr int CD_IDEAL_PITCH = 0x0002;
constexpr int CD_KICK_PITCH = 0x0004;
constexpr int CD_KICK_YAW = 0x0008;
constexpr int CD_KICK_ROLL = 0x0010;
constexpr int CD_VELOCITY_X = 0x0020;
constexpr int CD_VELOCITY_Y = 0x0040;
constexpr int CD_VELOCITY_Z = 0x0080;
constexpr int CD_ITEMS = 0x0200;
constexpr int CD_ON_GROUND = 0x0400;
constexpr int CD_IN_WATER = 0x0800;
constexpr int CD_WEAPON_FRAME = 0x1000;
constexpr int CD_ARMOR = 0x2000;
constexpr int CD_WEAPON_MODEL = 0x4000;
constexpr int CD_KICK_BITS[] = {CD_KICK_PITCH, CD_KICK_YAW, CD_KICK_ROLL};
constexpr int CD_VELOCITY_BITS[] = {CD_VELOCITY_X, CD_VELOCITY_Y, CD_VELOCITY_Z};
constexpr int DEFAULT_VIEW_HEIGHT = 22;

// What svc_sound carries.
constexpr int SOUND_HAS_VOLUME = 0x1;
constexpr int SOUND_HAS_ATTENUATION = 0x2;
constexpr int SOUND_FULL_VOLUME = 255;
constexpr float SOUND_ATTENUATION_STEPS = 64; // to a unit, in its byte
constexpr int DEFAULT_SOUND_VOLUME = SOUND_FULL_VOLUME;
constexpr float DEFAULT_SOUND_ATTENUATION = 1;

// The kinds of svc_temp_entity. A beam's payload is a short entity and two positions; the others have a position.
enum : int {
    TEMP_SPIKE,
    TEMP_SUPER_SPIKE,
    TEMP_GUNSHOT,
    TEMP_EXPLOSION,
    TEMP_TAR_EXPLOSION,
    TEMP_BOLT,  // a beam
    TEMP_BOLT2, // a beam
    TEMP_WIZARD_SPIKE,
    TEMP_KNIGHT_SPIKE,
    TEMP_BOLT3, // a beam
    TEMP_LAVA_SPLASH,
    TEMP_TELEPORT,
    TEMP_COLOR_EXPLOSION, // also byte first colour, byte colour count
    TEMP_BEAM,            // a beam
};
