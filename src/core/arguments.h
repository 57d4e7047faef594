// The program's arguments, and the game set that they choose.

#pragma once

constexpr int MAX_GIVEN_ARGUMENTS = 50; // the program's name included; further ones are dropped

extern int com_argc;
extern const char* const* com_argv;
extern char com_cmdline[256];

extern bool standard_kelvo; // neither expansion set
extern bool tessaly;
extern bool vanti;

void COM_InitArgv(int argc, const char* const* argv);

// The index of the argument that equals `option`, or 0.
int COM_CheckParm(const char* option);

// The argument after `option`, or null when the option is absent or the last.
const char* COM_ParmValue(const char* option);
