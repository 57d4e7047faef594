#include "host/shutdown.h"

#include <algorithm>
#include <utility>

#include "audio/sound.h"
#include "client/client.h"
#include "client/demo.h"
#include "core/console.h"
#include "core/errors.h"
#include "core/file_writer.h"
#include "core/files.h"
#include "core/host_state.h"
#include "core/script.h"
#include "net/net.h"
#include "platform/cd_audio.h"
#include "platform/input.h"
#include "platform/video.h"
#include "server/clients.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace {

constexpr double FLUSH_SECONDS = 3;
constexpr int FAREWELL_SECONDS = 5;

// False when the connection cannot take the client's reliable message yet, but is worth waiting for.
bool TrySend(client_t& client)
{
    if (!NET_CanSendMessage(client.connection)) {
        NET_GetMessage(client.connection); // acknowledgements arrive as messages are read
        return NET_IsAbandoned(*client.connection);
    }
    NET_SendMessage(client.connection, client.message);
    SZ_Clear(client.message);
    return true;
}

// A message that overflowed is not sent: it began again, perhaps in the middle of an item.
void FlushReliableMessages()
{
    const double start = Sys_FloatTime();
    bool pending = false;
    do {
        pending = false;
        for (client_t& client : svs.Slots())
            if (client.active && client.message.cur_size > 0 && !client.message.overflowed && !TrySend(client))
                pending = true;
    } while (pending && Sys_FloatTime() - start <= FLUSH_SECONDS);
}

void SendFarewell()
{
    uint8_t storage[1];
    sizebuf_t farewell = SZ_Over(storage);
    MSG_WriteByte(farewell, svc_disconnect);
    if (const unsigned missed = NET_SendToAll(farewell, FAREWELL_SECONDS))
        Con_Printf("Host_ShutdownServer: NET_SendToAll failed for %u clients\n", missed);
}

bool WriteConfig(const path_t& path)
{
    file_writer_t file;
    if (!file.Open(path.data()))
        return false;
    Key_WriteBindings(file);
    Cvar_WriteVariables(file);
    return file.Commit();
}

// The settings are written over an earlier config.cfg only when this run has read it: one that could not be read, or
// that a fatal error came before, still holds the player's. A first run has none.
void Host_SaveConfig()
{
    if (!host_initialized)
        return;
    path_t path;
    const bool named = COM_GamePath(path, "config.cfg");
    if (named && !config_read && Sys_FileExists(path.data()))
        Con_Printf("config.cfg was not read, so it is kept as it was.\n");
    else if (!named || !WriteConfig(path))
        Con_Printf("Couldn't write config.cfg.\n");
}

} // namespace

void Host_ShutdownServer(bool crash)
{
    // Slots outlive their server when a level fails to start, or an earlier shutdown was cut short by an error.
    // The game program is then in no state to be run.
    if (!sv.active) {
        if (std::ranges::none_of(svs.Slots(), &client_t::active))
            return;
        crash = true;
    }

    sv.active = false;
    if (cls.state == CONN_CONNECTED)
        CL_Disconnect();
    FlushReliableMessages();
    SendFarewell();
    for (client_t& client : svs.Slots()) {
        host_client = &client;
        if (client.active)
            SV_DropClient(crash);
    }
    sv = {};
    std::fill_n(svs.clients, svs.maxclients_limit, client_t{});
}

void Host_Shutdown()
{
    static bool host_shutdown_started;
    if (std::exchange(host_shutdown_started, true)) {
        std::puts("recursive shutdown");
        return;
    }

    scr_disabled_for_loading = true;
    Host_SaveConfig();
    CL_FinishRecording();
    CDAudio_Shutdown();
    NET_Shutdown();
    S_Shutdown();
    IN_Shutdown();
    if (cls.state != CONN_DEDICATED)
        VID_Shutdown();
}

void Host_QuitNow()
{
    // The game program runs once more as its clients leave, and may fail; the program ends all the same.
    try {
        CL_Disconnect();
        Host_ShutdownServer(false);
    } catch (const host_abort_t& ending) {
        if (ending.is_error)
            Con_Printf("Host_Error: %s\n", ending.message);
        else
            Con_DPrintf("Host_EndGame: %s\n", ending.message);
    }
    Sys_Quit();
}
