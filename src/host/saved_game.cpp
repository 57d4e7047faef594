// "save" and "load": when they are allowed, and the steps around the file.

#include <cstring>

#include "client/client.h"
#include "core/command.h"
#include "core/console.h"
#include "core/files.h"
#include "core/game_rules.h"
#include "host/commands.h"
#include "host/save_file.h"
#include "ui/screen.h"
#include "vm/edict.h"

namespace {

constexpr const char* SAVE_EXTENSION = ".sav";

// Why the game cannot be saved now, or null.
const char* SaveRefusal()
{
    if (!sv.active)
        return "Not playing a local game.\n";
    if (cl.intermission != INTERMISSION_NONE)
        return "Can't save in intermission.\n";
    if (svs.maxclients != 1)
        return "Can't save multiplayer games.\n";
    if (Cmd_Argc() != 2)
        return "save <savename> : save a game\n";
    if (std::strstr(Cmd_Argv(1), ".."))
        return "Relative pathnames are not allowed.\n";
    if (svs.clients[0].active && svs.clients[0].edict->v.health <= 0)
        return "Can't savegame with a dead player\n";
    return nullptr;
}

// The file that the running line names.
bool SavePath(path_t& path)
{
    const bool fits = COM_GamePath(path, Cmd_Argv(1), SAVE_EXTENSION);
    if (!fits)
        Con_Printf("ERROR: couldn't open.\n");
    return fits;
}

// The file of the game to load, or null.
stream_t OpenSave()
{
    path_t path;
    if (!SavePath(path))
        return nullptr;
    Con_Printf("Loading game from %s...\n", path.data());
    stream_t file{Sys_FileTime(path.data()) > 0 ? std::fopen(path.data(), "rb") : nullptr};
    if (!file)
        Con_Printf("ERROR: couldn't open.\n");
    return file;
}

void Restore(FILE* file, const save_header_t& header)
{
    current_skill = header.skill;
    Cvar_SetValue(skill.name, static_cast<float>(header.skill));
    CL_Disconnect_f();
    if (!Host_StartLevel(header.level)) {
        Con_Printf("Couldn't load map\n");
        return;
    }

    sv.paused = true; // until the player is back
    sv.load_game = true;
    Host_ReadSaveBody(file, header);
    if (cls.state != CONN_DEDICATED) {
        CL_EstablishConnection("local");
        Host_Reconnect_f();
    }
}

} // namespace

void Host_Save_f()
{
    if (cmd_source != CMD_SRC_COMMAND || Cmd_RefusedForDemo())
        return;
    if (const char* refusal = SaveRefusal()) {
        Con_Printf("%s", refusal);
        return;
    }
    path_t path;
    if (!SavePath(path))
        return;
    if (!std::string_view{path.data()}.ends_with(SAVE_EXTENSION)) { // or it could take the place of the game's data
        Con_Printf("A saved game's name must end in %s\n", SAVE_EXTENSION);
        return;
    }

    Con_Printf("Saving game to %s...\n", path.data());
    file_writer_t file;
    if (!file.Open(path.data()))
        Con_Printf("ERROR: couldn't open.\n");
    else if (!Host_WriteSave(file) || !file.Commit())
        Con_Printf("ERROR: couldn't write.\n");
    else
        Con_Printf("done.\n");
}

void Host_Load_f()
{
    if (cmd_source != CMD_SRC_COMMAND)
        return;
    if (Cmd_Argc() != 2) {
        Con_Printf("load <savename> : load a game\n");
        return;
    }
    cls.demo_index = DEMO_LOOP_STOPPED;

    const stream_t file = OpenSave();
    save_header_t header{};
    if (file && Host_ReadSaveHeader(file.get(), header))
        Restore(file.get(), header);
    else
        SCR_EndLoadingPlaque(); // the menu has put it up
}
