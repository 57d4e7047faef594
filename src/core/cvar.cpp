/*
 * Keeps the console variables as a linked list threaded through the callers' own records.
 * Registration moves a variable's first text into zone memory and reads its number; it must come
 * before Cvar_Set, which finds the record by name and replaces that text. Console lines reach
 * Cvar_Set through Cvar_Command, and Cvar_WriteVariables writes the archived variables as lines of
 * name and quoted text.
 */
#include "core/cvar.h"

#include <utility>

#include "core/command.h"
#include "core/console.h"
#include "core/file_writer.h"
#include "core/hooks.h"
#include "core/text.h"
#include "core/zone.h"

namespace {

constexpr int MAX_DEMO_SETTING = 32; // characters

cvar_t* cvar_vars; // the newest first

void StoreText(cvar_t& variable, const char* text)
{
    variable.string = Z_CopyText(text);
    variable.value = K_atof(variable.string);
}

void PrintVariable(const cvar_t& variable)
{
    Con_Printf("\"%s\" is \"%s\"\n", variable.name, variable.string);
}

// What config.cfg keeps comes back at every later start. Long values from a demo would take the zone's room from the
// player's own bindings and aliases there.
bool WouldSwellConfig(const cvar_t& variable, const char* text)
{
    // A text of exactly 32 characters still passes.
    return variable.archive && K_strlen(text) > MAX_DEMO_SETTING;
}

} // namespace

void Cvar_RegisterVariable(cvar_t& variable)
{
    // This also catches a record that is registered twice, which would make the list loop back on
    // itself.
    if (Cvar_FindVar(variable.name)) {
        Con_Printf("Can't register variable %s, allready defined\n", variable.name);
    } else if (Cmd_Exists(variable.name)) {
        Con_Printf("Cvar_RegisterVariable: %s is a command\n", variable.name);
    } else {
        // Until now the record may point at a literal. Cvar_Set needs a zone copy that it can
        // replace.
        StoreText(variable, variable.string);
        // The record itself becomes the head of the list, so it must stay alive and in place for
        // as long as the list is used.
        variable.next = std::exchange(cvar_vars, &variable);
    }
}

void Cvar_RegisterVariables(std::initializer_list<cvar_t*> variables)
{
    for (cvar_t* variable : variables)
        Cvar_RegisterVariable(*variable);
}

cvar_t* Cvar_FindVar(const char* name)
{
    cvar_t* variable = cvar_vars;
    while (variable && K_strcmp(variable->name, name) != 0)
        variable = variable->next;
    return variable;
}

const char* Cvar_VariableString(const char* name)
{
    const cvar_t* variable = Cvar_FindVar(name);
    return variable ? variable->string : "";
}

float Cvar_VariableValue(const char* name)
{
    return K_atof(Cvar_VariableString(name));
}

const char* Cvar_CompleteVariable(const char* partial)
{
    // An empty `partial` would match every name, so it ends the loop at once. Among several
    // matches the newest variable wins.
    for (const cvar_t* variable = cvar_vars; variable && *partial; variable = variable->next)
        if (std::string_view{variable->name}.starts_with(partial))
            return variable->name;
    return nullptr;
}

void Cvar_Set(const char* name, const char* text)
{
    cvar_t* variable = Cvar_FindVar(name);
    if (!variable) {
        Con_Printf("Cvar_Set: variable %s not found\n", name);
        return;
    }
    // Setting the same text again changes nothing, so players are not told of it either.
    if (K_strcmp(variable->string, text) == 0)
        return;

    // A text that finds no room is refused, and the old one stays. The engine's own values are short, and fit where
    // the old text was: so a value that the engine bounds is always brought back inside.
    const char* copy = Z_TryReplaceText(variable->string, text);
    if (!copy) {
        Con_Printf("No room left for \"%s\"\n", name);
        return;
    }
    variable->string = copy;
    variable->value = K_atof(copy);
    // Both fields are up to date by now, so the hook may read the variable itself.
    if (variable->server)
        hooks.rule_changed(variable->name, variable->string);
}

void Cvar_SetValue(const char* name, float value)
{
    char text[64];
    // This gives six decimals, so 0.5 becomes "0.500000". The longest finite float takes 47
    // characters with its sign.
    FormatText(text, "%f", static_cast<double>(value));
    Cvar_Set(name, text);
}

bool Cvar_Command()
{
    const cvar_t* variable = Cvar_FindVar(Cmd_Argv(0));
    if (!variable)
        return false;
    // The name alone shows the variable. Otherwise the length is tested first, so
    // Cmd_RefusedForDemo is asked only about a long text for an archived variable. A refused line
    // still counts as handled.
    if (Cmd_Argc() == 1)
        PrintVariable(*variable);
    else if (!(WouldSwellConfig(*variable, Cmd_Argv(1)) && Cmd_RefusedForDemo()))
        Cvar_Set(variable->name, Cmd_Argv(1));
    return true;
}

void Cvar_WriteVariables(file_writer_t& file)
{
    for (const cvar_t* variable = cvar_vars; variable; variable = variable->next) {
        if (variable->archive) {
            file.Printf("%s ", variable->name);
            file.WriteQuoted(variable->string);
            file.Printf("\n");
        }
    }
}

void Cvar_List_f()
{
    int count = 0;
    for (const cvar_t* variable = cvar_vars; variable; variable = variable->next) {
        if (std::string_view{variable->name}.starts_with(Cmd_Argv(1))) {
            PrintVariable(*variable);
            count++;
        }
    }
    Cmd_PrintListEnd(count, "cvar(s)");
}
