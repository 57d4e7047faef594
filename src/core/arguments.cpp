/*
 * Keeps a table of the program's arguments and answers lookups in it. The table holds the given
 * pointers, not copies, so the strings must outlive it. Until COM_InitArgv has run, com_argc is 0
 * and the lookups find nothing.
 */
#include "core/arguments.h"

#include <algorithm>

#include "core/text.h"

int com_argc;
const char* const* com_argv;
char com_cmdline[256];

bool standard_kelvo = true;
bool tessaly;
bool vanti;

namespace {

constexpr const char* SAFE_OPTIONS[] = {"-stdvid", "-nolan",   "-nosound", "-nocdaudio",
                                        "-nojoy",  "-nomouse", "-dibonly"};

// Holds at most 50 given arguments, the 7 options of -safe and a closing entry.
const char* argument_list[MAX_GIVEN_ARGUMENTS + std::size(SAFE_OPTIONS) + 1];

} // namespace

void COM_InitArgv(int argc, const char* const* argv)
{
    com_argv = argument_list;
    com_argc = std::min(argc, MAX_GIVEN_ARGUMENTS);
    com_cmdline[0] = 0;
    for (int i = 0; i < com_argc; i++) {
        argument_list[i] = argv[i];
        AppendText(com_cmdline, argv[i]);
        AppendText(com_cmdline, " ");
    }

    // These go into the table only; com_cmdline keeps just what was given.
    if (COM_CheckParm("-safe"))
        for (const char* option : SAFE_OPTIONS)
            argument_list[com_argc++] = option;
    argument_list[com_argc] = " ";

    vanti = COM_CheckParm("-vanti");
    tessaly = COM_CheckParm("-tessaly");
    standard_kelvo = !vanti && !tessaly;
}

int COM_CheckParm(const char* option)
{
    // Entry 0 is the program's name, which leaves 0 free to mean absent.
    for (int i = 1; i < com_argc; i++)
        if (com_argv[i] && K_strcmp(com_argv[i], option) == 0)
            return i;
    return 0;
}

const char* COM_ParmValue(const char* option)
{
    const int index = COM_CheckParm(option);
    return index != 0 && index + 1 < com_argc ? com_argv[index + 1] : nullptr;
}
