// Console commands: a line is split into tokens, and the first names a command, an alias or a variable.

#pragma once

#include <initializer_list>
#include <span>

enum cmd_source_t {
    CMD_SRC_CLIENT,  // sent to the server by host_client; only registered commands run
    CMD_SRC_COMMAND, // the command buffer
};

extern cmd_source_t cmd_source;

// Some of the running line came out of a demo, which may be a stranger's. The mark passes to all that such a line
// queues, and to the aliases that it defines.
extern bool cmd_from_demo;

// For the commands that a demo may not run. When the line is a demo's, says so and returns true.
bool Cmd_RefusedForDemo();

using command_handler_t = void (*)();

struct command_entry_t {
    const char* name; // kept, not copied
    command_handler_t handler;
};

void Cmd_Init();

// During start-up only.
void Cmd_AddCommand(const char* name, command_handler_t handler);
void Cmd_AddCommands(std::initializer_list<command_entry_t> commands);

bool Cmd_Exists(const char* name);
const char* Cmd_CompleteCommand(const char* partial); // null when no name begins so

void Cmd_ExecuteString(const char* line, cmd_source_t source);

// The running line. Its tokens last until the next line is split.
int Cmd_Argc();
const char* Cmd_Argv(int index); // empty when there is no such token
const char* Cmd_Args();          // as typed, from the second token on; null when there is none

// The tokens from `first` on, each followed by a blank.
void Cmd_JoinArguments(std::span<char> out, int first);

// The last line of a listing whose first argument, if any, chose the names that begin so.
void Cmd_PrintListEnd(int count, const char* things);
