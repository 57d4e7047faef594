/*
 * Turns one line of text into a call. The line is split into static token storage, its first token
 * is looked up in a linked list of registered handlers, and the handler reads its arguments back
 * through the accessors further down. Handlers take no parameters, so a handler that runs another
 * line finds its own tokens replaced afterwards.
 */
#include "core/command.h"

#include <cstring>
#include <iterator>

#include "core/alias.h"
#include "core/command_buffer.h"
#include "core/console.h"
#include "core/cvar.h"
#include "core/hooks.h"
#include "core/host_state.h"
#include "core/hunk.h"
#include "core/script.h"
#include "core/system.h"
#include "core/text.h"
#include "core/token.h"

cmd_source_t cmd_source;
bool cmd_from_demo;

namespace {

// Words past the eightieth get no token of their own, though cmd_tail still covers them.
constexpr int MAX_TOKENS = 80;
// A line's tokens, each with its terminator, take at most one byte more each than the line. The longest line that
// reaches us is a client's string command of 2047 characters.
constexpr int TOKEN_TEXT_BYTES = 2048 + MAX_TOKENS;

struct command_t {
    command_t* next;
    const char* name;
    command_handler_t handler;
};

command_t* cmd_list; // the newest first

int cmd_token_count;
const char* cmd_tokens[MAX_TOKENS]; // in cmd_token_text
// Points into the caller's line, not into cmd_token_text, so it is good only while that line
// exists.
const char* cmd_tail;

// The tokens have room of their own, so that a line is split whatever the zone holds.
char cmd_token_text[TOKEN_TEXT_BYTES];

void Cmd_SplitArguments(const char* text)
{
    cmd_token_count = 0;
    cmd_tail = nullptr;

    for (char* free_text = cmd_token_text; cmd_token_count < MAX_TOKENS;) {
        // A newline must stop the skipping, or words from a following line would be taken as
        // arguments.
        while (COM_IsBlank(*text) && *text != '\n')
            text++;
        if (*text == 0 || *text == '\n')
            return;
        // One token is stored and the blanks are skipped, so the second begins here. It is noted
        // before COM_Parse moves on: for "echo  a b" the tail is "a b".
        if (cmd_token_count == 1)
            cmd_tail = text;
        text = COM_Parse(text);
        const size_t size = std::strlen(com_token) + 1;
        // The size counts the terminator. A token that does not fit is dropped with all that
        // follow, and those already stored stay usable.
        if (!text || size > static_cast<size_t>(std::end(cmd_token_text) - free_text))
            return;
        std::memcpy(free_text, com_token, size);
        cmd_tokens[cmd_token_count++] = free_text;
        free_text += size;
    }
}

template <typename predicate_t>
const command_t* FindCommand(predicate_t matches)
{
    const command_t* command = cmd_list;
    while (command && !matches(command->name))
        command = command->next;
    return command;
}

// Without an argument Cmd_Argv(1) is empty, and every name starts with an empty text, so the whole
// list is printed.
void Cmd_List_f()
{
    int count = 0;
    for (const command_t* command = cmd_list; command; command = command->next) {
        if (std::string_view{command->name}.starts_with(Cmd_Argv(1))) {
            Con_Printf("\"%s\"\n", command->name);
            count++;
        }
    }
    Cmd_PrintListEnd(count, "command(s)");
}

} // namespace

void Cmd_Init()
{
    Cmd_AddCommands({
        {"stuffcmds", Cmd_StuffCmds_f},
        {"exec", Cmd_Exec_f},
        {"echo", Cmd_Echo_f},
        {"alias", Cmd_Alias_f},
        {"cmd", [] { hooks.forward_to_server(); }},
        {"wait", Cmd_Wait_f},
        {"cmdlist", Cmd_List_f},
        {"cvarlist", Cvar_List_f},
    });
}

void Cmd_AddCommand(const char* name, command_handler_t handler)
{
    // The record goes on the hunk, where only start-up data outlives a level.
    if (host_initialized)
        Sys_Error("Cmd_AddCommand after host_initialized");

    if (*Cvar_VariableString(name)) {
        Con_Printf("Cmd_AddCommand: %s already defined as a var\n", name);
    } else if (Cmd_Exists(name)) {
        Con_Printf("Cmd_AddCommand: %s already defined\n", name);
    } else {
        auto* command = static_cast<command_t*>(Hunk_Alloc(sizeof(command_t)));
        *command = {cmd_list, name, handler};
        // A name that clashes never gets this far: the earlier definition stays, and the caller is
        // not told except by the message.
        cmd_list = command;
    }
}

void Cmd_AddCommands(std::initializer_list<command_entry_t> commands)
{
    for (const auto [name, handler] : commands)
        Cmd_AddCommand(name, handler);
}

bool Cmd_Exists(const char* name)
{
    return FindCommand([&](std::string_view other) { return other == name; });
}

// Empty input completes to nothing, though every name begins with it. Among several matches the
// latest registered wins.
const char* Cmd_CompleteCommand(const char* partial)
{
    const command_t* command = FindCommand([&](std::string_view name) { return name.starts_with(partial); });
    return command && *partial ? command->name : nullptr;
}

// A registered command hides an alias or a variable of the same name, and an alias that expands
// hides a variable. A blank line still sets cmd_source and clears the tokens, but runs nothing.
void Cmd_ExecuteString(const char* line, cmd_source_t source)
{
    cmd_source = source;
    Cmd_SplitArguments(line);
    if (Cmd_Argc() == 0)
        return;

    const char* word = Cmd_Argv(0);
    if (const command_t* command = FindCommand([&](const char* name) { return K_strcasecmp(name, word) == 0; })) {
        command->handler();
        return;
    }
    // An alias or a variable would act with the console's rights, which a client does not have.
    if (source == CMD_SRC_COMMAND && (Cmd_ExpandAlias(word) || Cvar_Command()))
        return;
    Con_Printf("Unknown command \"%s\"\n", word);
}

bool Cmd_RefusedForDemo()
{
    if (cmd_from_demo)
        Con_Printf("A demo may not run \"%s\"\n", Cmd_Argv(0));
    return cmd_from_demo;
}

int Cmd_Argc()
{
    return cmd_token_count;
}

const char* Cmd_Argv(int index)
{
    return index >= 0 && index < cmd_token_count ? cmd_tokens[index] : "";
}

const char* Cmd_Args()
{
    return cmd_tail;
}

// `out` needs room for at least the terminator. From "say hi all", a `first` of 1 gives "hi all "
// with the last blank kept.
void Cmd_JoinArguments(std::span<char> out, int first)
{
    out[0] = 0;
    for (int i = first; i < Cmd_Argc(); i++) {
        AppendText(out, Cmd_Argv(i));
        AppendText(out, " ");
    }
}

void Cmd_PrintListEnd(int count, const char* things)
{
    Con_Printf("%i %s", count, things);
    if (Cmd_Argc() > 1)
        Con_Printf(" beginning with \"%s\"", Cmd_Argv(1));
    Con_Printf("\n");
}
