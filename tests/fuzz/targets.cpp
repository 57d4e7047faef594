// The game is the one that seeds.cpp makes. Inputs go into the folder "mod", whose files hide the game's own.

#include "fuzz/targets.h"

#include <cstring>
#include <fstream>
#include <string>

#include "client/state.h"
#include "core/arguments.h"
#include "core/command_buffer.h"
#include "core/files.h"
#include "core/host_state.h"
#include "core/hunk.h"
#include "host/frame.h"
#include "host/shutdown.h"
#include "host/startup.h"
#include "net/net.h"
#include "platform/sound_output.h"
#include "server/state.h"

namespace {

constexpr float FRAME_SECONDS = 0.1F; // the longest
constexpr int SIGNON_FRAMES = 4;
constexpr int MIXED_BYTES = 1024; // in each frame
constexpr int MAX_MESSAGES = 8;

// Between them: the three game sets, and frames that are narrow, wide, or larger than the view under water.
using arguments_t = std::initializer_list<const char*>;
const arguments_t PLAIN = {"kelvo", "-game", "mod", "-simsound", "-winsize", "160", "120"};
const arguments_t NARROW = {"kelvo", "-game", "mod", "-simsound", "-winsize", "101", "139", "-tessaly"};
const arguments_t WIDE = {"kelvo", "-game", "mod", "-simsound", "-winsize", "516", "90", "-vanti"};
const arguments_t DEDICATED = {"kelvo", "-game", "mod", "-dedicated", "2"};

void Frames(int count)
{
    for (int frame = 0; frame < count; frame++) {
        Host_Frame(FRAME_SECONDS);
        if (shm)
            SNDDMA_FillAudio(nullptr, shm->buffer, MIXED_BYTES);
    }
}

void Run(std::string_view script, int frames)
{
    Cbuf_AddText(script);
    Cbuf_AddText("\n");
    Frames(frames);
}

void Start(arguments_t arguments)
{
    COM_InitArgv(static_cast<int>(arguments.size()), arguments.begin());
    Host_Init({.argc = com_argc, .argv = com_argv, .membase = engine_heap, .memsize = HEAP_BYTES});
    Frames(1);
}

// Runs, shoots and turns a quarter in each frame, so that all sides are traced and drawn.
void Play(std::string_view script)
{
    Run(script, SIGNON_FRAMES);
    if (cls.state == CONN_CONNECTED)
        Run("cl_yawspeed 900; +left; +forward; +attack; wait; +jump; wait; wait; chase_active 1", 5);
}

template <const arguments_t& ARGUMENTS>
void EnterLevel()
{
    Start(ARGUMENTS);
    Run("map room", SIGNON_FRAMES + 2);
}

// Leaves room for the largest picture and little more, so that whatever is loaded evicts something.
void SqueezeCache()
{
    constexpr int CACHE_BYTES = 160 * 1024;
    Hunk_HighAllocName(std::ssize(Hunk_FreeArea()) - CACHE_BYTES, "ballast");
}

void EnterCrampedLevel()
{
    EnterLevel<WIDE>();
    SqueezeCache();
}

// With the level's meshes and sounds in the cache, where they stay.
template <const arguments_t& ARGUMENTS>
void StartWarm()
{
    EnterLevel<ARGUMENTS>();
    Run("disconnect", 1);
}

void ShowStatusBar(input_t)
{
    Start(PLAIN);
    Play("map room; wait; wait; wait; wait; give 7; +showscores; wait; -showscores");
    Host_QuitNow();
}

void ShowPictures(input_t)
{
    Start(PLAIN);
    Run("map room", SIGNON_FRAMES);
    SqueezeCache();
    for (const char* line : {"pointfile; pause", "menu_main", "menu_singleplayer", "menu_multiplayer", "menu_setup",
                             "menu_options", "menu_keys", "menu_load", "menu_quit", "help", "restart"})
        Run(line, 1);
    Host_QuitNow();
}

// The demo adds what the sample has none of: static entities.
void PlayLevel(input_t)
{
    Play("map input");
    Run("playdemo level", 2);
}

void PlaySavedGame(input_t)
{
    Play("menu_load; togglemenu; togglemenu; load s0");
    Run("save again", 1);
}

// A level's first lump is its entity text. The header says where that lies, just after the version.
void PlayEntityText(input_t text)
{
    const std::span<uint8_t> level = *COM_LoadTempFile("maps/room.bsp");
    const int32_t lump[] = {static_cast<int32_t>(level.size()), static_cast<int32_t>(text.size())};
    std::memcpy(&level[sizeof(int32_t)], lump, sizeof lump);
    std::ofstream file{"mod/maps/input.bsp"};
    for (const input_t part : {input_t{level}, text})
        file.write(reinterpret_cast<const char*>(part.data()), std::ssize(part));
    file.close();
    Play("map input");
}

// Sends one message in each frame through the end of the connection that `sender` gives, beside the real traffic.
void SendMessages(input_t input, ksocket_t* (*sender)())
{
    std::string rest{input.begin(), input.end()};
    for (int count = 0; count < MAX_MESSAGES && !rest.empty() && sv.active; count++) {
        const size_t length = std::min(rest.find(MESSAGE_SEPARATOR), rest.size());
        const int size = std::min<int>(length, MAX_MSGLEN);
        NET_SendUnreliableMessage(sender(), {.data = reinterpret_cast<uint8_t*>(rest.data()), .cur_size = size});
        Frames(1);
        rest.erase(0, length + MESSAGE_SEPARATOR.size());
    }
    Frames(2);
}

void PlayProgram(input_t)
{
    Play("map room");
    Run("edicts; profile; viewnext; viewmodel progs/cell.mdl; viewframe 9; save game; kill; wait; changelevel room", 2);
    Run("load game", 2);
}

void PlaySound(input_t)
{
    Run("play input", 2);
    Run("loadas8bit 0; flush; wait; playdemo sound", 4);
}

void Replay(input_t)
{
    Start({"kelvo", "-playback"});
    Run("host_framerate 0.25; map room", 12);
    Host_QuitNow();
}

constexpr target_t TARGETS[] = {
    {"archive", false, "mod/pak0.pak", [] {}, ShowPictures},
    {"wad", false, "mod/gfx.wad", [] {}, ShowStatusBar},
    {"level", false, "mod/maps/input.bsp", StartWarm<PLAIN>, PlayLevel},
    {"mesh", false, "mod/progs/input.mdl", StartWarm<PLAIN>, [](input_t) { Run("playdemo model", 5); }},
    {"sprite", false, "mod/progs/input.mdl", StartWarm<NARROW>, [](input_t) { Run("playdemo model", 5); }},
    {"sound", false, "mod/sound/input.wav", StartWarm<PLAIN>, PlaySound},
    {"program", false, "mod/progs.dat", StartWarm<PLAIN>, PlayProgram},
    {"entities", true, nullptr, StartWarm<PLAIN>, PlayEntityText},
    {"save", true, "mod/s0.sav", StartWarm<PLAIN>, PlaySavedGame},
    {"demo", false, "mod/input.dem", StartWarm<NARROW>, [](input_t) { Run("startdemos input; demos", 8); }},
    {"from_server", false, nullptr, EnterCrampedLevel,
     [](input_t input) { SendMessages(input, [] { return svs.clients[0].connection; }); }},
    {"from_client", false, nullptr, EnterLevel<PLAIN>,
     [](input_t input) { SendMessages(input, [] { return cls.connection; }); }},
    {"console", true, "mod/input.cfg", EnterCrampedLevel, [](input_t) { Run("exec input.cfg", 8); }},
    {"dedicated", true, "mod/input.cfg", EnterLevel<DEDICATED>, [](input_t) { Run("exec input.cfg", 8); }},
    {"recording", false, "kelvo.vcr", [] {}, Replay},
};

} // namespace

std::span<const target_t> Targets()
{
    return TARGETS;
}
