// The client's connection, from the first message to the last, and its share of each frame.

#include "client/client.h"

#include <algorithm>
#include <cstring>

#include "audio/sound.h"
#include "client/beams.h"
#include "client/buttons.h"
#include "client/demo.h"
#include "client/entities.h"
#include "client/parse.h"
#include "client/temp_entities.h"
#include "core/cache.h"
#include "core/command.h"
#include "core/command_buffer.h"
#include "core/console.h"
#include "core/errors.h"
#include "core/fixed.h"
#include "core/hooks.h"
#include "core/host_state.h"
#include "core/text.h"
#include "net/net.h"
#include "platform/input.h"
#include "server/state.h"
#include "ui/screen.h"

namespace {

// Introduce may queue a name of 410 bytes and a spawn of 408, counting the command byte and the
// ending zero, and still has room for the color.
constexpr int COMMAND_MESSAGE_BYTES = 1024;

// Of a name, and of the arguments of "map": more than the server reads, and little enough for one message.
constexpr int MAX_SIGNON_TEXT = 400;

// Only adds to cls.message, which CL_SendCmd sends later. Room is not checked here, so callers
// must bound the text.
void QueueCommand(const char* line)
{
    MSG_WriteByte(cls.message, clc_command);
    MSG_WriteString(cls.message, line);
}

void Introduce()
{
    const int colors = ToInt(cl_color.value);
    QueueCommand(va("name \"%.*s\"\n", MAX_SIGNON_TEXT, cl_name.string));
    // A value of 77 gives 4 and 13.
    QueueCommand(va("color %i %i\n", colors >> 4, colors & 15));
    QueueCommand(va("spawn %.*s", MAX_SIGNON_TEXT, cls.spawn_args));
}

void StopLocalServer()
{
    if (sv.active)
        hooks.shutdown_server(false);
}

void LeaveServer()
{
    CL_FinishRecording();

    Con_DPrintf("Sending clc_disconnect\n");
    // Commands still waiting are dropped, so that the disconnect travels alone.
    SZ_Clear(cls.message);
    MSG_WriteByte(cls.message, clc_disconnect);
    NET_SendUnreliableMessage(cls.connection, cls.message);
    SZ_Clear(cls.message);
    NET_Close(cls.connection);
    // Set before the local server stops, so that a CL_Disconnect made during the shutdown would
    // not come back in here.
    cls.state = CONN_DISCONNECTED;

    StopLocalServer();
}

void SendWaitingCommands()
{
    if (cls.message.cur_size == 0)
        return;
    // What cannot go yet stays in cls.message, and later commands queue up behind it.
    if (!NET_CanSendMessage(cls.connection)) {
        Con_DPrintf("CL_WriteToServer: can't send\n");
        return;
    }
    if (NET_SendMessage(cls.connection, cls.message) == NET_GONE)
        Host_Error("CL_WriteToServer: lost server connection");
    SZ_Clear(cls.message);
}

// The plaque that CL_NextDemo put up has to come down here, since no demo will load to end it.
void StopDemoLoop(const char* reason)
{
    Con_Printf("%s\n", reason);
    cls.demo_index = DEMO_LOOP_STOPPED;
    SCR_EndLoadingPlaque();
}

} // namespace

void CL_Init()
{
    SZ_Alloc(cls.message, COMMAND_MESSAGE_BYTES);
    CL_InitInput();
    CL_InitTEnts();

    Cvar_RegisterVariables({&cl_name, &cl_color, &cl_upspeed, &cl_forwardspeed, &cl_backspeed, &cl_sidespeed,
                            &cl_movespeedkey, &cl_yawspeed, &cl_pitchspeed, &cl_anglespeedkey, &cl_shownet, &cl_nolerp,
                            &lookspring, &lookstrafe, &sensitivity, &m_pitch, &m_yaw, &m_forward, &m_side});
    Cmd_AddCommands({
        {"entities", CL_ListEntities_f},
        {"disconnect", CL_Disconnect_f},
        {"record", CL_Record_f},
        {"stop", CL_Stop_f},
        {"playdemo", CL_PlayDemo_f},
        {"timedemo", CL_TimeDemo_f},
    });
}

void CL_EstablishConnection(const char* host)
{
    if (cls.state == CONN_DEDICATED || cls.demo_playback)
        return;
    CL_Disconnect();

    cls.connection = NET_Connect(host);
    if (!cls.connection)
        Host_Error("CL_Connect: connect failed\n");
    Con_DPrintf("CL_EstablishConnection: connected to %s\n", host);

    cls.demo_index = DEMO_LOOP_STOPPED;
    cls.state = CONN_CONNECTED;
    cls.signon = SIGNON_NONE;
}

// Playback sets CONN_CONNECTED too, so it is tested first: LeaveServer needs a real connection to
// write to.
void CL_Disconnect()
{
    S_StopAllSounds(true);
    if (cls.demo_playback)
        CL_StopPlayback();
    else if (cls.state == CONN_CONNECTED)
        LeaveServer();

    cls.signon = SIGNON_NONE;
    // Cleared only now, because CL_StopPlayback reads it to decide whether to print the timing.
    cls.time_demo = false;
}

void CL_Disconnect_f()
{
    CL_Disconnect();
    // Covers a local server that was running while the client was idle or playing a demo, which
    // CL_Disconnect leaves alone.
    StopLocalServer();
}

// The last stage queues nothing. During playback the answers are queued as well, but CL_SendCmd
// discards them.
void CL_SignonReply()
{
    Con_DPrintf("CL_SignonReply: %i\n", cls.signon);
    switch (cls.signon) {
    case SIGNON_SERVERINFO:
        return QueueCommand("prespawn");
    case SIGNON_PRESPAWN:
        return Introduce();
    case SIGNON_SPAWN:
        QueueCommand("begin");
        return Cache_Report();
    case SIGNON_DONE:
        return SCR_EndLoadingPlaque();
    }
}

void CL_ClearState()
{
    if (!sv.active)
        hooks.clear_level(); // a local server has done it, and loaded its level since

    cl = {};
    SZ_Clear(cls.message);
    std::ranges::fill(cl_entities, entity_t{});
    std::ranges::fill(cl_dlights, dlight_t{});
    std::ranges::fill(cl_lightstyle, lightstyle_t{});
    CL_ClearBeams();
    cl_numvisedicts = 0; // the loading plaque may draw a view before the list is made anew

    // Resetting cl emptied the free list. Going backward puts the first element at its head: of
    // three, 2 ends the list, 1 points to 2 and 0 to 1.
    for (int i = MAX_EFRAGS - 1; i >= 0; i--) {
        cl_efrags[i] = {.entity_next = cl.free_efrags};
        cl.free_efrags = &cl_efrags[i];
    }
}

void CL_NextDemo()
{
    if (cls.demo_index == DEMO_LOOP_STOPPED)
        return;
    SCR_BeginLoadingPlaque();

    // The bound is tested first, so no name past the array is read. With three demos listed, index
    // 3 is empty and wraps to 0.
    if (cls.demo_index == MAX_DEMOS || cls.demo_names[cls.demo_index][0] == '\0')
        cls.demo_index = 0;
    const char* name = cls.demo_names[cls.demo_index];
    if (name[0] == '\0')
        return StopDemoLoop("No demos listed with startdemos");
    // The list may be a demo's work, and what followed the semicolon would run with the console's rights.
    if (std::strchr(name, ';'))
        return StopDemoLoop("A demo's name may not hold a semicolon");

    Cbuf_InsertText(va("playdemo %s\n", name));
    cls.demo_index++;
}

void CL_SendCmd()
{
    if (cls.state != CONN_CONNECTED)
        return;

    if (cls.signon == SIGNON_DONE) {
        move_cmd_t cmd{};
        // This clears cmd before filling it, so IN_Move has to come after, or its share would be
        // lost.
        CL_BaseMove(cmd);
        IN_Move(cmd);
        CL_SendMove(cmd);
    }

    // A demo has no server to take the sign-on answers, and they would pile up in the buffer.
    if (cls.demo_playback)
        SZ_Clear(cls.message);
    else
        SendWaitingCommands();
}

void CL_ReadFromServer()
{
    cl.old_time = cl.time;
    // Advanced before reading, because in a level a demo's next message is due only once cl.time
    // has passed the latest one's: at 10.05 with the latest at 10.00, another is read.
    cl.time += host_frametime;

    do {
        const int result = CL_GetMessage();
        if (result == NET_GONE)
            Host_Error("CL_ReadFromServer: lost server connection");
        if (result == NET_NOTHING)
            break;
        cl.last_message_time = static_cast<float>(realtime);
        CL_ParseServerMessage();
    } while (cls.state == CONN_CONNECTED);

    if (cl_shownet.value != 0)
        Con_Printf("\n");

    // Runs after the messages, to use their positions, and before CL_UpdateTEnts, because it
    // empties the list of visible entities.
    CL_InterpolateEntities();
    CL_UpdateTEnts();
}

void Cmd_ForwardToServer()
{
    if (cls.state != CONN_CONNECTED) {
        Con_Printf("Can't \"%s\", not connected\n", Cmd_Argv(0));
        return;
    }
    if (cls.demo_playback)
        return;

    // "cmd" sends what follows it alone.
    const char* verb = K_strcasecmp(Cmd_Argv(0), "cmd") != 0 ? Cmd_Argv(0) : nullptr;
    const char* rest = Cmd_Argc() > 1 ? Cmd_Args() : "\n";
    // A script may forward more in one frame than the message holds, and an overflow would end the program.
    const int bytes = 1 + (verb ? K_strlen(verb) + 1 : 0) + K_strlen(rest) + 1;
    // The parts form one string with one ending zero: "say hello" takes 1 + 4 + 5 + 1 = 11 bytes.
    // A command that does not fit is refused whole.
    if (bytes > cls.message.max_size - cls.message.cur_size) {
        Con_Printf("Can't \"%s\", too much is waiting to be sent\n", Cmd_Argv(0));
        return;
    }

    MSG_WriteByte(cls.message, clc_command);
    if (verb) {
        SZ_Print(cls.message, verb);
        SZ_Print(cls.message, " ");
    }
    SZ_Print(cls.message, rest);
}
