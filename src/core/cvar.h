// Console variables: named settings, each a text and the number that it reads as. A module owns its records, reads
// them directly, and registers them at start-up.

#pragma once

#include <initializer_list>

class file_writer_t;

struct cvar_t {
    const char* name;
    const char* string;
    bool archive = false; // kept in config.cfg
    bool server = false;  // a game rule: players are told when it changes
    float value = 0;      // set from `string` at registration; any float, infinities included
    cvar_t* next = nullptr;
};

void Cvar_RegisterVariable(cvar_t& variable);
void Cvar_RegisterVariables(std::initializer_list<cvar_t*> variables);

cvar_t* Cvar_FindVar(const char* name);
const char* Cvar_VariableString(const char* name);      // empty when there is no such variable
float Cvar_VariableValue(const char* name);             // 0 when there is no such variable
const char* Cvar_CompleteVariable(const char* partial); // null when no name begins so

void Cvar_Set(const char* name, const char* text);
void Cvar_SetValue(const char* name, float value);

// Shows or sets the variable that the running line names. False when it names none.
bool Cvar_Command();

void Cvar_WriteVariables(file_writer_t& file);
void Cvar_List_f();
