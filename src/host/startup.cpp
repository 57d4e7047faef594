// The order of start-up shows: variables are listed, and written to config.cfg, in the reverse of it.

#include "host/startup.h"

#include <algorithm>

#include "audio/sound.h"
#include "client/chase.h"
#include "client/client.h"
#include "client/view.h"
#include "core/arguments.h"
#include "core/command.h"
#include "core/command_buffer.h"
#include "core/console.h"
#include "core/files.h"
#include "core/game_rules.h"
#include "core/hooks.h"
#include "core/hunk.h"
#include "core/system.h"
#include "core/text.h"
#include "core/wad.h"
#include "host/commands.h"
#include "host/frame.h"
#include "host/shutdown.h"
#include "model/model.h"
#include "net/net.h"
#include "net/vcr.h"
#include "platform/cd_audio.h"
#include "platform/input.h"
#include "platform/sound_output.h"
#include "platform/video.h"
#include "render/draw.h"
#include "render/render.h"
#include "render/world/surface_cache.h"
#include "server/clients.h"
#include "server/level.h"
#include "ui/console_view.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_bar.h"
#include "vm/program.h"

namespace {

// Brings the engine up in one fixed sequence, and gives a level's memory back between levels.
// Host_Init fills the hooks, settles the memory size, starts the modules one after another and
// then notes how high the hunk stands. Host_ClearMemory frees down to that note, so what start-up
// allocated there outlives every level. Host_SetupClientSlots picks dedicated, listen or
// single-player mode and leaves the choice in cls.state, which Host_Init reads later to skip
// StartPlayerSide on a dedicated server.
constexpr int MINIMUM_MEMORY = 5570560;
constexpr int MINIMUM_MEMORY_WITH_EXPANSION = 6619136;
constexpr double MEGABYTE = 1024 * 1024;
constexpr int DEFAULT_SLOTS = 8;
constexpr int MIN_ALLOCATED_SLOTS = 4;            // so that "maxplayers" has some room
constexpr double PRINT_REDRAW_SECONDS = 1.0 / 72; // a frame's shortest time

// For the game program, which can read any variable by name.
cvar_t samelevel{"samelevel", "0"};
cvar_t noexit{.name = "noexit", .string = "0", .server = true};
cvar_t temp1{"temp1", "0"};

int host_hunklevel;

// No frames run while a level loads, so a message printed then would not be seen. A program that prints in a loop
// while its level starts would redraw for every line and hold the load up for minutes, so the screen is redrawn no
// more often than frames run.
void RedrawWhileLoading()
{
    // At -1 the first message gets its redraw even if the clock still reads 0, since a whole
    // second seems to have passed.
    static double last_redraw = -1;
    if (cls.signon == SIGNON_DONE || scr_disabled_for_loading)
        return;
    const double now = Sys_FloatTime();
    // After a redraw at 10.000, a message at 10.010 is dropped and one at 10.014 redraws, 1/72
    // being about 0.0139. The first test lets a redraw through when the clock has gone back, which
    // would otherwise block them until it caught up.
    if (now >= last_redraw && now - last_redraw < PRINT_REDRAW_SECONDS)
        return;
    // Stored before the redraw, so that a message printed during it within 1/72 second returns
    // above instead of nesting another.
    last_redraw = now;
    SCR_UpdateScreen();
}

void AnnounceRule(const char* name, const char* text)
{
    if (sv.active)
        SV_BroadcastPrintf("\"%s\" changed to \"%s\"\n", name, text);
}

// Runs before every other step of Host_Init, so the hooks are in place before any module starts.
// The assignment replaces the whole record: a hook not named here falls back to its default.
void FillHooks()
{
    hooks = {
        .text_printed = RedrawWhileLoading,
        .chat_printed = [] { S_LocalSound("misc/talk.wav"); },
        .forward_to_server = Cmd_ForwardToServer,
        .rule_changed = AnnounceRule,
        .begin_disc = Draw_BeginDisc,
        .end_disc = Draw_EndDisc,
        .sky_loaded = R_InitSky,
        .lock_audio = SNDDMA_Lock,
        .unlock_audio = SNDDMA_Unlock,
        .clear_level = Host_ClearMemory,
        .shutdown_server = Host_ShutdownServer,
        .quit = Host_QuitNow,
        .shutdown = Host_Shutdown,
    };
}

void TakeParameters(const hostparms_t& parms)
{
    const int minimum_memory = standard_kelvo ? MINIMUM_MEMORY : MINIMUM_MEMORY_WITH_EXPANSION;
    host_parms = parms;
    if (COM_CheckParm("-minmemory"))
        host_parms.memsize = minimum_memory;
    // Sizes are in bytes: 5000000 is below both minimums and is reported as 4.8 megs.
    if (host_parms.memsize < minimum_memory)
        Sys_Error("Only %4.1f megs of memory available, can't execute game", host_parms.memsize / MEGABYTE);
    com_argc = parms.argc;
    com_argv = parms.argv;
}

// "-listen 6" gives 6 slots. A missing number, or one below 1, gives DEFAULT_SLOTS, and one above
// MAX_PLAYERS is cut to it.
int RequestedSlots(const char* option)
{
    const char* number = COM_ParmValue(option);
    const int count = number ? K_atoi(number) : 0;
    return count < 1 ? DEFAULT_SLOTS : std::min(count, MAX_PLAYERS);
}

void Host_SetupClientSlots()
{
    const bool dedicated = COM_CheckParm("-dedicated");
    const bool listen = COM_CheckParm("-listen");
    cls.state = dedicated ? CONN_DEDICATED : CONN_DISCONNECTED;
    con_dedicated = dedicated;
    if (dedicated && listen)
        Sys_Error("Only one of -dedicated or -listen can be specified");

    // A plain start gives 1 client, room for 4 and deathmatch 0; "-listen 6" gives 6, room for 6
    // and deathmatch 1.
    svs.maxclients = dedicated ? RequestedSlots("-dedicated") : listen ? RequestedSlots("-listen") : 1;
    svs.maxclients_limit = std::max(svs.maxclients, MIN_ALLOCATED_SLOTS);
    // Sized by the limit, not by the present count. The array lies below host_hunklevel, so it
    // survives Host_ClearMemory.
    svs.clients = Hunk_AllocArray<client_t>(svs.maxclients_limit, "clients").data();
    Cvar_SetValue(deathmatch.name, svs.maxclients > 1 ? 1 : 0);
}

void Host_InitVariables()
{
    Host_InitCommands();
    Cvar_RegisterVariables({&host_framerate, &host_speeds, &sys_ticrate, &serverprofile, &fraglimit, &timelimit,
                            &teamplay, &samelevel, &noexit, &skill, &developer, &deathmatch, &coop, &pausable, &temp1});
    // Follows the registration above, because it sets deathmatch by name.
    Host_SetupClientSlots();
    host_time = 1;
}

// The table stays on the hunk for the whole run, as it is loaded before the low mark is taken. A
// missing or short file is fatal; surplus bytes are accepted.
const uint8_t* LoadColorTable(const char* name, int needed_bytes)
{
    const loaded_file_t file = COM_LoadHunkFile(name);
    if (!file)
        Sys_Error("Couldn't load %s", name);
    if (std::ssize(*file) < needed_bytes)
        Sys_Error("%s is too small: it needs %i bytes", name, needed_bytes);
    return file->data();
}

void StartPlayerSide()
{
    host_basepal = LoadColorTable("gfx/palette.lmp", PALETTE_BYTES);
    host_colormap = LoadColorTable("gfx/colormap.lmp", COLORMAP_BYTES);
    IN_Init();
    VID_Init(host_basepal);
    Draw_Init();
    SCR_Init();
    R_Init();
    S_Init();
    CDAudio_Init();
    Sbar_Init();
    CL_Init();
}

} // namespace

void Host_Init(const hostparms_t& parms)
{
    FillHooks();
    TakeParameters(parms);
    // Has to come before the first use of the hunk, such as the client slots and the colour
    // tables.
    Memory_Init(host_parms.membase, host_parms.memsize);
    Cbuf_Init();
    Cmd_Init();
    V_Init();
    Chase_Init();
    Host_SetupVcr();
    COM_Init();
    Host_InitVariables();
    W_LoadWadFile("gfx.wad");
    Key_Init();
    Con_Init();
    Con_AddCommands();
    M_Init();
    PR_Init();
    Mod_Init();
    std::puts("about to net init-");
    NET_Init();
    std::puts("net init done");
    SV_Init();

    Con_Printf(KELVO_BUILD_LINE);
    Con_Printf("%4.1f megabyte heap\n", host_parms.memsize / MEGABYTE);
    R_InitTextures();
    if (cls.state != CONN_DEDICATED)
        StartPlayerSide();

    Cbuf_InsertText("exec kelvo.rc\n");
    Hunk_AllocName(0, "-HOST_HUNKLEVEL-");
    // Whatever must outlive a level has to be on the hunk by now; later allocations at the low end
    // go at the next Host_ClearMemory.
    host_hunklevel = Hunk_LowMark();
    host_initialized = true;
    Sys_Printf("========Kelvo Initialized=========\n");
}

void Host_ClearMemory()
{
    Con_DPrintf("Clearing memory\n");
    D_FlushCaches();
    Mod_ClearAll();
    // Still 0 until Host_Init has taken the mark. Freeing to 0 would throw away what start-up
    // itself had allocated.
    if (host_hunklevel != 0)
        Hunk_FreeToLowMark(host_hunklevel);
    cls.signon = SIGNON_NONE;
    // Resets the level's state on both sides, along with any pointers into the freed hunk. svs is
    // left alone, so the client slots carry over.
    sv = {};
    cl = {};
}
