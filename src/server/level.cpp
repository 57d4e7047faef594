// Starting a level: the old one's memory is freed, the game program and the world are loaded, and the program spawns
// the level's entities, which then get two frames to settle before their baselines are taken.

#include "server/level.h"

#include <algorithm>
#include <array>
#include <memory>

#include "client/state.h"
#include "core/command.h"
#include "core/console.h"
#include "core/fixed.h"
#include "core/game_rules.h"
#include "core/hooks.h"
#include "core/host_state.h"
#include "core/hunk.h"
#include "core/limits.h"
#include "core/system.h"
#include "core/text.h"
#include "model/model.h"
#include "net/net.h"
#include "server/clients.h"
#include "server/collision.h"
#include "server/entity_updates.h"
#include "server/physics.h"
#include "server/variables.h"
#include "ui/screen.h"
#include "vm/entity_text.h"
#include "vm/interpreter.h"
#include "vm/program.h"
#include "vm/strings.h"

namespace {

constexpr int WORLD_MODEL_INDEX = 1;
constexpr int MAX_SKILL = 3;
constexpr int RECONNECT_SECONDS = 5;
constexpr int SETTLING_FRAMES = 2;
constexpr double SETTLING_FRAME_TIME = 0.1;

char localmodels[MAX_MODELS][5]; // the inline models' names, "*0" to "*255"

void SV_BroadcastReconnect()
{
    uint8_t storage[128];
    sizebuf_t message = SZ_Over(storage);
    MSG_WriteByte(message, svc_stufftext);
    MSG_WriteString(message, "reconnect\n");
    NET_SendToAll(message, RECONNECT_SECONDS);

    if (cls.state != CONN_DEDICATED)
        Cmd_ExecuteString("reconnect\n", CMD_SRC_COMMAND);
}

void FixGameRules()
{
    if (coop.value != 0)
        Cvar_SetValue("deathmatch", 0);
    current_skill = std::clamp(ToInt(static_cast<double>(skill.value) + 0.5), 0, MAX_SKILL);
    Cvar_SetValue("skill", static_cast<float>(current_skill));
}

void InitLevelRecords()
{
    sv.max_edicts = MAX_EDICTS;
    sv.edicts = static_cast<edict_t*>(Hunk_AllocName(int64_t{sv.max_edicts} * pr_edict_size, "edicts"));
    sv.num_edicts = svs.maxclients + 1;
    for (client_t& client : svs.Slots())
        client.edict = &EDICT_NUM(svs.SlotOf(client) + 1);

    sv.datagram = SZ_Over(sv.datagram_buffer);
    sv.datagram.allowoverflow = true; // that frame's broadcast is then not sent
    sv.reliable_broadcast = SZ_Over(sv.reliable_broadcast_buffer);
    sv.reliable_broadcast.allowoverflow = true; // that frame's broadcast then overflows every client's message
    sv.signon = SZ_Over(sv.signon_buffer);
    sv.signon_run_start = -1; // the program has written nothing there yet
    sv.time = 1;
}

// False when there is no such file, or it holds nothing that could be a level.
bool LoadWorld()
{
    if (!FormatText(sv.model_name, "maps/%s.bsp", sv.name))
        return false;
    model_t* world = Mod_ForName(sv.model_name, false);
    if (!world || world->type != MODEL_BRUSH || world->numsubmodels >= MAX_MODELS)
        return false;

    sv.world_model = world;
    SV_ClearWorld();

    sv.sound_precache[0] = sv.model_precache[0] = "";
    sv.model_precache[WORLD_MODEL_INDEX] = sv.model_name;
    sv.models[WORLD_MODEL_INDEX] = world;
    for (int k = 1; k < world->numsubmodels; k++) {
        sv.model_precache[WORLD_MODEL_INDEX + k] = localmodels[k];
        sv.models[WORLD_MODEL_INDEX + k] = Mod_ForName(localmodels[k], false);
    }
    return true;
}

void SpawnEntities()
{
    edict_t& world = *sv.edicts;
    ED_ClearEdict(world);
    world.v.model = PR_EngineString(sv.model_name);
    world.v.model_index = WORLD_MODEL_INDEX;
    world.v.solid = SOLID_BSP;
    world.v.move_type = MOVETYPE_PUSH;

    if (coop.value != 0)
        pr_global_struct->coop = coop.value;
    else
        pr_global_struct->deathmatch = deathmatch.value;
    pr_global_struct->map_name = PR_EngineString(sv.name);
    pr_global_struct->server_flags = static_cast<float>(svs.server_flags);

    ED_LoadFromFile(sv.world_model->entities);
}

// Where each slot's message ends as the level's spawn functions begin: what is written there after that is the
// level's news.
using news_marks_t = std::array<int, MAX_PLAYERS>;

news_marks_t MarkNews()
{
    news_marks_t marks{};
    for (const client_t& client : svs.Slots())
        marks[svs.SlotOf(client)] = client.message.cur_size;
    return marks;
}

// The level's news reaches every client behind its server info: a client on this host has forgotten the last level's
// players, and would take a score line before it for a fault. What was written to all waits in the broadcast until the
// first frame's end; what was written straight into a slot's message is moved behind the server info.
void SendServerInfo(const news_marks_t& news_from)
{
    for (client_t& client : svs.Slots()) {
        if (!client.active)
            continue;
        sizebuf_t& message = client.message;
        const int info_from = message.cur_size;
        SV_WriteServerInfo(client);
        if (!message.overflowed) // else it was emptied, and the client is dropped at the frame's end
            std::rotate(message.data + news_from[svs.SlotOf(client)], message.data + info_from,
                        message.data + message.cur_size);
    }
}

void OpenLevel(const news_marks_t& news_from)
{
    sv.state = SERVER_ACTIVE;
    sv.active = true;
    host_frametime = SETTLING_FRAME_TIME;
    for (int frame = 0; frame < SETTLING_FRAMES; frame++)
        SV_Physics();

    SV_WriteBaselines();
    SendServerInfo(news_from);
}

} // namespace

void SV_Init()
{
    Cvar_RegisterVariables({&sv_maxvelocity, &sv_gravity, &sv_friction, &sv_edgefriction, &sv_stopspeed, &sv_maxspeed,
                            &sv_accelerate, &sv_idealpitchscale, &sv_aim, &sv_nostep});
    for (int i = 0; i < MAX_MODELS; i++)
        FormatText(localmodels[i], "*%i", i);
}

void SV_SpawnServer(const char* name)
{
    // The name may be a token of the running command, or the old level's own. If it is cut, its path will not fit.
    char level[sizeof sv.name];
    CopyText(level, name);

    if (!*hostname.string)
        Cvar_Set("hostname", UNNAMED_HOST);
    scr_centertime_off = 0;
    Con_DPrintf("SpawnServer: %s\n", level);
    svs.changelevel_issued = false;
    if (sv.active)
        SV_BroadcastReconnect();
    FixGameRules();

    hooks.clear_level();
    std::construct_at(&sv); // in place: a temporary of this size would fail the stack check of the loading plaque
    CopyText(sv.name, level);
    PR_LoadProgs();
    InitLevelRecords();
    if (!LoadWorld()) {
        Con_Printf("Couldn't spawn server %s\n", sv.model_name);
        return;
    }

    const news_marks_t news_from = MarkNews();
    SpawnEntities();
    OpenLevel(news_from);
    Con_DPrintf("Server spawned.\n");
}

void SV_SaveSpawnparms()
{
    svs.server_flags = ToInt(pr_global_struct->server_flags);
    for (client_t& client : svs.Slots()) {
        if (!client.active)
            continue;
        pr_global_struct->self = ED_Ref(*client.edict);
        PR_ExecuteProgram(pr_global_struct->change_level_parms_function);
        std::ranges::copy(pr_global_struct->spawn_parms, client.spawn_parms);
    }
}

std::optional<int> SV_FindPrecached(std::span<const char* const> list, const char* name)
{
    for (int index = 0; index < std::ssize(list) && list[index]; index++)
        if (K_strcmp(list[index], name) == 0)
            return index;
    return std::nullopt;
}

int SV_ModelIndex(const char* name)
{
    if (!name || !*name)
        return 0;
    const std::optional<int> index = SV_FindPrecached(sv.model_precache, name);
    if (!index)
        Sys_Error("SV_ModelIndex: model %s not precached", name);
    return *index;
}
