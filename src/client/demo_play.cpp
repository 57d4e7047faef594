// Playing a demo, at the pace at which it was recorded or, to time it, one message a frame. This is also where the
// client gets its messages from the connection, since it does not care which of the two they come from.

#include <cstdio>

#include "client/client.h"
#include "client/demo.h"
#include "core/byte_reader.h"
#include "core/command.h"
#include "core/console.h"
#include "core/files.h"
#include "core/host_state.h"
#include "core/system.h"
#include "core/text.h"
#include "net/net.h"
#include "ui/screen.h"

namespace {

// Seconds. Adding a frame's time to far more than this changes nothing, so such a time could not be waited for.
constexpr double MAX_AWAITED_TIME = 1e9;

stream_t demo_file;
int demo_bytes_left; // in an archive, other files follow

int timedemo_first_frame;
int timedemo_last_frame; // in which a message was read
float timedemo_start_time;

// False when the demo does not have that many bytes left.
bool Read(std::span<uint8_t> bytes)
{
    if (std::ssize(bytes) > demo_bytes_left)
        return false;
    demo_bytes_left -= static_cast<int>(bytes.size());
    return std::fread(bytes.data(), 1, bytes.size(), demo_file.get()) == bytes.size();
}

// The line is not checked: any character but a minus counts as a digit, and the number wraps.
int ReadTrackLine()
{
    uint32_t track = 0;
    bool negative = false;
    for (uint8_t character = 0; Read({&character, 1}) && character != '\n';) {
        if (character == '-')
            negative = true;
        else
            track = track * 10 + character - '0';
    }
    return static_cast<int>(negative ? -track : track);
}

bool Open(const char* given_name)
{
    char name[256];
    if (!CopyText(name, given_name) || !COM_DefaultExtension(name, ".dem"))
        return false;
    Con_Printf("Playing demo from %s.\n", name);
    demo_bytes_left = COM_FOpenFile(name, demo_file);
    return demo_bytes_left >= 0;
}

// Plays the demo that the running command names. Leaving a server ends a recording of it; one that was started while
// disconnected goes on, to take the next connection, and nothing that is played back is written into it.
void BeginPlayback()
{
    CL_Disconnect();

    if (!Open(Cmd_Argv(1))) {
        Con_Printf("ERROR: couldn't open.\n");
        cls.demo_index = DEMO_LOOP_STOPPED;
        SCR_EndLoadingPlaque();
        return;
    }
    cls.demo_playback = true;
    cls.state = CONN_CONNECTED;
    cls.forced_cd_track = ReadTrackLine();
}

void CL_EndTimeDemo()
{
    cls.time_demo = false;
    const int frames = host_framecount - timedemo_first_frame - 1; // the first loads the level, and is not timed
    auto seconds = static_cast<float>(realtime - static_cast<double>(timedemo_start_time));
    if (seconds == 0)
        seconds = 1;
    Con_Printf("%i frames %5.1f seconds %5.1f fps\n", frames, static_cast<double>(seconds),
               static_cast<double>(frames / seconds));
}

// Whether the client's time has yet to pass that of the latest message. False for times that are not numbers.
bool IsCatchingUp()
{
    return cl.time <= cl.server_time[0] && cl.server_time[0] < MAX_AWAITED_TIME;
}

// A sign-on is read all at once.
bool NextFrameIsDue()
{
    if (cls.signon != SIGNON_DONE)
        return true;
    if (!cls.time_demo)
        return !IsCatchingUp();

    if (timedemo_last_frame == host_framecount)
        return false;
    timedemo_last_frame = host_framecount;
    if (host_framecount == timedemo_first_frame + 1)
        timedemo_start_time = static_cast<float>(realtime);
    return true;
}

// False at the demo's end.
bool ReadFrame()
{
    uint8_t header[DEMO_FRAME_HEADER_BYTES];
    if (!Read(header))
        return false;

    byte_reader_t fields(header, "demo");
    const int length = fields.I32();
    cl.demo_angles[1] = cl.demo_angles[0];
    cl.demo_angles[0] = fields.Vec3();
    if (length < 0 || length > MAX_MSGLEN)
        Sys_Error("Demo message > MAX_MSGLEN");

    SZ_Clear(net_message);
    return length > 0 && Read(std::span(SZ_GetSpace(net_message, length), length));
}

int GetDemoMessage()
{
    if (!NextFrameIsDue())
        return NET_NOTHING;
    if (ReadFrame())
        return NET_RELIABLE;

    CL_StopPlayback();
    if (scr_disabled_for_loading) // it ended before its level began
        SCR_EndLoadingPlaque();
    return NET_NOTHING;
}

// In a level, the client learns of it by sending its next move. Before that it only waits, and would wait for ever.
bool WasDroppedWhileSigningOn()
{
    return cls.signon != SIGNON_DONE && NET_IsAbandoned(*cls.connection);
}

bool IsKeepalive()
{
    return net_message.cur_size == 1 && net_message.data[0] == svc_nop;
}

} // namespace

void CL_PlayDemo_f()
{
    if (cmd_source != CMD_SRC_COMMAND)
        return;
    if (Cmd_Argc() != 2) {
        Con_Printf("play <demoname> : plays a demo\n");
        return;
    }
    BeginPlayback();
}

void CL_TimeDemo_f()
{
    if (cmd_source != CMD_SRC_COMMAND)
        return;
    if (Cmd_Argc() != 2) {
        Con_Printf("timedemo <demoname> : gets demo speeds\n");
        return;
    }
    BeginPlayback();

    cls.time_demo = true;
    timedemo_first_frame = host_framecount;
    timedemo_last_frame = -1;
}

void CL_StopPlayback()
{
    if (!cls.demo_playback)
        return;
    demo_file.reset();
    cls.demo_playback = false;
    cls.state = CONN_DISCONNECTED;
    if (cls.time_demo)
        CL_EndTimeDemo();
}

int CL_GetMessage()
{
    if (cls.demo_playback)
        return GetDemoMessage();

    while (true) {
        const int result = NET_GetMessage(cls.connection);
        if (result == NET_NOTHING && WasDroppedWhileSigningOn())
            return NET_GONE;
        if (result != NET_RELIABLE && result != NET_UNRELIABLE)
            return result;
        if (!IsKeepalive()) {
            CL_WriteDemoFrame(std::span(net_message.data, net_message.cur_size));
            return result;
        }
        Con_Printf("<-- server to client keepalive\n");
    }
}
