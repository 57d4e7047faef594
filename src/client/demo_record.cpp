// Recording a demo. Each frame is flushed as it is written, so that a run that is cut short leaves a demo that plays.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "client/demo.h"
#include "client/state.h"
#include "core/command.h"
#include "core/console.h"
#include "core/files.h"
#include "core/system.h"
#include "core/text.h"

namespace {

stream_t demo_file;

bool Write(std::span<const uint8_t> bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), demo_file.get()) == bytes.size();
}

// The target's C library may drop what it cannot write and call the flush a success, but it does mark the stream.
bool Flush()
{
    return std::fflush(demo_file.get()) == 0 && !std::ferror(demo_file.get());
}

// Ends the recording, after a write that has set errno.
void ReportFailure()
{
    const char* reason = std::strerror(errno);
    demo_file.reset();
    cls.demo_recording = false;
    Con_Printf("ERROR: couldn't write the demo: %s\n", reason);
}

// When the running "record" command cannot be carried out, says why and returns false.
bool ChoosePath(path_t& path)
{
    const char* name = Cmd_Argv(1);
    if (Cmd_Argc() < 2 || Cmd_Argc() > 4)
        Con_Printf("record <demoname> [<map> [cd track]]\n");
    else if (std::strstr(name, ".."))
        Con_Printf("Relative pathnames are not allowed.\n");
    else if (Cmd_Argc() == 2 && cls.state == CONN_CONNECTED)
        Con_Printf("Can not record - already connected to server\n"
                   "Client demo recording must be started before connecting\n");
    else if (!COM_GamePath(path, name, ".dem"))
        Con_Printf("The name is too long.\n");
    else if (!std::string_view(path.data()).ends_with(".dem")) // or it could write over the game's own files
        Con_Printf("A demo's extension must be .dem\n");
    else
        return true;
    return false;
}

void BeginRecording(const char* path, int track)
{
    Con_Printf("recording to %s.\n", path);
    demo_file.reset(std::fopen(path, "wb"));
    if (!demo_file) {
        Con_Printf("ERROR: couldn't open.\n");
        return;
    }

    cls.forced_cd_track = track;
    cls.demo_recording = true;
    if (std::fprintf(demo_file.get(), "%i\n", track) < 0)
        ReportFailure();
}

} // namespace

void CL_Record_f()
{
    path_t path;
    if (cmd_source != CMD_SRC_COMMAND || Cmd_RefusedForDemo() || !ChoosePath(path))
        return;
    CL_FinishRecording();

    int track = NO_CD_TRACK;
    if (Cmd_Argc() == 4) {
        track = std::atoi(Cmd_Argv(3));
        Con_Printf("Forcing CD track to %i\n", track);
    }
    if (Cmd_Argc() > 2) {
        char line[MAX_MESSAGE_TEXT];
        FormatText(line, "map %s", Cmd_Argv(2));
        Cmd_ExecuteString(line, CMD_SRC_COMMAND);
    }
    BeginRecording(path.data(), track);
}

// A demo that is played while a recording waits for its connection may not end it.
void CL_Stop_f()
{
    if (cmd_source != CMD_SRC_COMMAND || Cmd_RefusedForDemo())
        return;
    if (!cls.demo_recording)
        Con_Printf("Not recording a demo.\n");
    CL_FinishRecording();
}

void CL_WriteDemoFrame(std::span<const uint8_t> message)
{
    if (!cls.demo_recording)
        return;

    uint8_t header[DEMO_FRAME_HEADER_BYTES];
    sizebuf_t fields = SZ_Over(header);
    MSG_WriteLong(fields, static_cast<int>(message.size()));
    for (int axis = 0; axis < 3; axis++)
        MSG_WriteFloat(fields, cl.view_angles[axis]);

    if (!Write(header) || !Write(message) || !Flush())
        ReportFailure();
}

void CL_FinishRecording()
{
    constexpr uint8_t LAST_MESSAGE[] = {svc_disconnect};
    CL_WriteDemoFrame(LAST_MESSAGE);
    if (!cls.demo_recording)
        return;

    if (std::fclose(demo_file.release()) != 0)
        return ReportFailure();
    cls.demo_recording = false;
    Con_Printf("Completed demo\n");
}
