#include "core/alias.h"

#include "core/command.h"
#include "core/command_buffer.h"
#include "core/console.h"
#include "core/scoped_value.h"
#include "core/text.h"
#include "core/zone.h"

namespace {

constexpr int MAX_ALIAS_NAME = 32;
constexpr int MAX_ALIAS_TEXT = 1024;

struct alias_t {
    alias_t* next;
    char name[MAX_ALIAS_NAME];
    const char* text; // ends with a newline
    bool from_demo;
};

alias_t* cmd_alias; // the newest first

void ListAliases()
{
    Con_Printf("Current alias commands:\n");
    for (const alias_t* alias = cmd_alias; alias; alias = alias->next)
        Con_Printf("%s : %s\n", alias->name, alias->text);
}

alias_t* FindAlias(const char* name)
{
    alias_t* alias = cmd_alias;
    while (alias && K_strcmp(alias->name, name) != 0)
        alias = alias->next;
    return alias;
}

// Null when it finds no room in the zone.
alias_t* AddAlias(const char* name)
{
    auto* alias = static_cast<alias_t*>(Z_TryMalloc(sizeof(alias_t)));
    if (!alias)
        return nullptr;
    CopyText(alias->name, name);
    alias->next = std::exchange(cmd_alias, alias);
    return alias;
}

} // namespace

void Cmd_Alias_f()
{
    if (Cmd_Argc() == 1) {
        ListAliases();
        return;
    }
    if (K_strlen(Cmd_Argv(1)) >= MAX_ALIAS_NAME) {
        Con_Printf("Alias name is too long\n");
        return;
    }

    char text[MAX_ALIAS_TEXT];
    Cmd_JoinArguments(std::span{text}.first(MAX_ALIAS_TEXT - 1), 2); // a cut text still gets its newline
    AppendText(text, "\n");

    // When there is no room, an alias that was there keeps its text. With no other room, a new text takes the old
    // one's block when it fits there.
    alias_t* alias = FindAlias(Cmd_Argv(1));
    const char* copy = alias ? Z_TryReplaceText(alias->text, text) : Z_TryCopyText(text);
    if (copy && !alias && !(alias = AddAlias(Cmd_Argv(1)))) {
        Z_Free(copy);
        copy = nullptr;
    }
    if (!copy) {
        Con_Printf("No room left for alias \"%s\"\n", Cmd_Argv(1));
        return;
    }
    alias->text = copy;
    alias->from_demo = cmd_from_demo;
}

bool Cmd_ExpandAlias(const char* name)
{
    for (const alias_t* alias = cmd_alias; alias; alias = alias->next) {
        if (K_strcasecmp(alias->name, name) == 0) {
            const scoped_value_t mark{cmd_from_demo, cmd_from_demo || alias->from_demo};
            Cbuf_InsertText(alias->text);
            return true;
        }
    }
    return false;
}
