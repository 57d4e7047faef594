#include "core/script.h"

#include "core/arguments.h"
#include "core/command.h"
#include "core/command_buffer.h"
#include "core/console.h"
#include "core/files.h"
#include "core/hunk.h"
#include "core/text.h"

bool config_read;

namespace {

// The program's arguments with a blank between them, on the hunk.
char* JoinProgramArguments()
{
    int size = 1;
    for (int i = 1; i < com_argc; i++)
        size += K_strlen(com_argv[i]) + 1;

    char* text = Hunk_AllocArray<char>(size, "cmdline").data();
    for (int i = 1; i < com_argc; i++) {
        K_strcat(text, i > 1 ? " " : "");
        K_strcat(text, com_argv[i]);
    }
    return text;
}

// Keeps what follows each "+" up to the next "+" or "-", as lines. Each line's newline takes the room of its "+".
std::string_view KeepPlusCommands(char* text)
{
    char* out = text;
    for (const char* in = std::strchr(text, '+'); in; in = std::strchr(in, '+')) {
        const size_t length = std::strcspn(++in, "+-");
        std::memmove(out, in, length);
        out[length] = '\n';
        out += length + 1;
        in += length;
    }
    return {text, out};
}

} // namespace

void Cmd_Exec_f()
{
    if (Cmd_Argc() != 2) {
        Con_Printf("exec <filename> : execute a script file\n");
        return;
    }

    const file_location_t file = COM_FindFile(Cmd_Argv(1));
    if (file.length < 0) {
        Con_Printf("couldn't exec %s\n", Cmd_Argv(1));
        return;
    }
    Con_Printf("execing %s\n", Cmd_Argv(1));
    // A demo's lines may not bind keys, so a demo that runs config.cfg does not take the settings up.
    const bool takes_settings = !cmd_from_demo && K_strcmp(Cmd_Argv(1), "config.cfg") == 0;
    Cbuf_InsertScript(file, takes_settings ? &config_read : nullptr);
}

void Cmd_StuffCmds_f()
{
    if (Cmd_Argc() != 1) {
        Con_Printf("stuffcmds : execute command line parameters\n");
        return;
    }
    const int mark = Hunk_LowMark();
    Cbuf_InsertText(KeepPlusCommands(JoinProgramArguments()));
    Hunk_FreeToLowMark(mark);
}

void Cmd_Echo_f()
{
    for (int i = 1; i < Cmd_Argc(); i++)
        Con_Printf("%s ", Cmd_Argv(i));
    Con_Printf("\n");
}
