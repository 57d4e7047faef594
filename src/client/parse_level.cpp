// The server info, which begins a level: the client forgets the last one, and loads the models and sounds it names.

#include <algorithm>
#include <cstring>

#include "audio/sound.h"
#include "client/client.h"
#include "client/demo.h"
#include "client/parse.h"
#include "core/console.h"
#include "core/errors.h"
#include "core/hunk.h"
#include "core/scoped_value.h"
#include "core/system.h"
#include "core/text.h"
#include "model/model.h"
#include "net/net.h"
#include "render/render.h"
#include "server/state.h"

namespace {

constexpr int MAX_NAMES = 256; // of each list; index 0 stands for none
static_assert(MAX_NAMES == MAX_MODELS && MAX_NAMES == MAX_SOUNDS);

constexpr int MAX_BAR_WIDTH = 79;
constexpr char BAR_LEFT = 29, BAR_MIDDLE = 30, BAR_RIGHT = 31; // glyphs
constexpr double KEEPALIVE_SECONDS = 5;

struct name_list_t {
    char names[MAX_NAMES][128];
    int end; // one past the last index
};

double last_keepalive_time;

// After the reason has been printed. What is left of the message cannot be understood without the level.
[[noreturn]] void GiveUp()
{
    Host_Error("CL_ReadServerInfo: couldn't enter the level");
}

// All that a server may send to a client that is loading is keepalives of its own.
void DrainConnection()
{
    for (int result = CL_GetMessage(); result != NET_NOTHING; result = CL_GetMessage()) {
        if (result == NET_GONE)
            Host_Error("CL_KeepaliveMessage: CL_GetMessage failed");
        if (result == NET_RELIABLE)
            Host_Error("CL_KeepaliveMessage: received a message");
        if (net_message.cur_size == 0 || net_message.data[0] != svc_nop)
            Host_Error("CL_KeepaliveMessage: datagram wasn't a nop");
    }
}

// Keeps a distant server from giving up on a client that takes long to load.
void CL_KeepaliveMessage()
{
    if (sv.active || cls.demo_playback)
        return;

    // The message that is being parsed stays where it is: the others are received into a buffer of their own.
    uint8_t scratch[MAX_MSGLEN];
    const scoped_value_t kept(net_message, SZ_Over(scratch));
    DrainConnection();

    const double now = Sys_FloatTime();
    if (now - last_keepalive_time < KEEPALIVE_SECONDS)
        return;
    last_keepalive_time = now;
    Con_Printf("--> client to server keepalive\n");
    MSG_WriteByte(cls.message, clc_nop);
    NET_SendMessage(cls.connection, cls.message);
    SZ_Clear(cls.message);
}

void ReadGameSettings()
{
    const int version = MSG_ReadLong();
    if (version != PROTOCOL_VERSION) {
        Con_Printf("Server returned version %i, not %i", version, PROTOCOL_VERSION);
        GiveUp();
    }

    const int slots = CL_ReadByte();
    if (slots < 1 || slots > MAX_PLAYERS) {
        Con_Printf("Bad maxclients (%u) from server\n", static_cast<unsigned>(slots));
        GiveUp();
    }
    cl.scores = Hunk_AllocArray<scoreboard_t>(slots, "scores").data();
    cl.maxclients = slots;
    cl.game_type = CL_ReadByte();
}

void ReadTitle()
{
    const char* title = MSG_ReadString();
    CopyText(cl.level_name, title);

    char bar[MAX_BAR_WIDTH + 1] = {};
    const int width = std::min(con_linewidth, MAX_BAR_WIDTH);
    std::memset(bar, BAR_MIDDLE, width);
    bar[0] = BAR_LEFT;
    bar[width - 1] = BAR_RIGHT;
    Con_Printf("\n\n%s", bar);
    Con_Printf("%c%s\n", CON_COLOR_MARK, title);
}

// Each name is touched, so that loading the others evicts it last if the cache holds it already.
void ReadNames(name_list_t& list, const char* what, void (*touch)(const char* name))
{
    list.end = 1;
    for (const char* name = MSG_ReadString(); name[0] != '\0'; name = MSG_ReadString()) {
        if (list.end == MAX_NAMES) {
            Con_Printf("Server sent too many %s precaches\n", what);
            GiveUp();
        }
        if (!CopyText(list.names[list.end++], name)) {
            Con_Printf("Server sent a %s name that is too long\n", what);
            GiveUp();
        }
        touch(name);
    }
    CL_CheckRead();
}

void LoadModels(const name_list_t& list)
{
    for (int i = 1; i < list.end; i++) {
        cl.model_precache[i] = Mod_ForName(list.names[i], false);
        if (!cl.model_precache[i]) {
            Con_Printf("Model %s not found\n", list.names[i]);
            GiveUp();
        }
        CL_KeepaliveMessage();
    }
}

void LoadSounds(const name_list_t& list)
{
    S_BeginPrecaching();
    for (int i = 1; i < list.end; i++) {
        cl.sound_precache[i] = S_PrecacheSound(list.names[i]);
        CL_KeepaliveMessage();
    }
    S_EndPrecaching();
}

void EnterWorld(model_t* world)
{
    if (!world || world->type != MODEL_BRUSH)
        Host_Error("CL_ReadServerInfo: the world is not a brush model");
    cl_entities[0].model = cl.world_model = world;
    R_NewMap();
    Hunk_Check();
    noclip_anglehack = false;
    vid.recalc_refdef = true;
}

} // namespace

void CL_ReadServerInfo()
{
    Con_DPrintf("Serverinfo packet received.\n");
    // In a live game "reconnect" has done this. A demo's would run a frame after the new sign-on had been read.
    if (cls.demo_playback) {
        cls.signon = SIGNON_NONE;
        S_StopAllSounds(true);
    }
    CL_ClearState();

    ReadGameSettings();
    ReadTitle();

    name_list_t models, sounds;
    ReadNames(models, "model", Mod_TouchModel);
    ReadNames(sounds, "sound", S_TouchSound);
    LoadModels(models);
    LoadSounds(sounds);
    EnterWorld(cl.model_precache[1]);
}
