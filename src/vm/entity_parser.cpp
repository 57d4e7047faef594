// Reads entity text: a level's entities, which it also spawns, and the blocks of a saved game.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/console.h"
#include "core/errors.h"
#include "core/fixed.h"
#include "core/game_rules.h"
#include "core/text.h"
#include "core/token.h"
#include "server/collision.h"
#include "server/state.h"
#include "vm/entity_text.h"
#include "vm/interpreter.h"
#include "vm/listing.h"
#include "vm/strings.h"

namespace {

constexpr size_t MAX_YAW_TEXT = 31;

// A name or a number, terminated and cut to size.
using word_text_t = std::array<char, 256>;

word_text_t Terminated(std::string_view text)
{
    word_text_t copy;
    CopyText(copy, text);
    return copy;
}

// Walks the pairs of one block, from just after its opening brace.
class block_reader_t {
public:
    explicit block_reader_t(const char* text) : position(text) {}

    const char* position;
    word_text_t key{};
    std::string_view value; // lasts until the next token is read

    // False at the closing brace.
    bool ReadPair()
    {
        if (!ReadToken())
            return false;
        key = Terminated(value);
        if (!ReadToken())
            Sys_Error("ED_ParseEntity: closing brace without data");
        return true;
    }

private:
    // False at a closing brace. A quoted text is taken where it lies, so it may have any length and begin with one.
    bool ReadToken()
    {
        while (COM_IsBlank(*position))
            position++;
        if (const char* end = *position == '"' ? std::strchr(position + 1, '"') : nullptr) {
            value = {position + 1, end};
            position = end + 1;
            return true;
        }
        position = COM_Parse(position);
        if (!position)
            Sys_Error("ED_ParseEntity: EOF without closing brace");
        value = com_token;
        return com_token[0] != '}';
    }
};

float ParseFloat(std::string_view text)
{
    return static_cast<float>(std::strtod(Terminated(text).data(), nullptr));
}

// Every single space ends a component. One that is empty or missing is 0.
vec3_t ParseVector(std::string_view text)
{
    vec3_t vector{};
    for (int axis = 0; axis < 3; axis++) {
        const std::string_view piece = text.substr(0, text.find(' '));
        vector[axis] = ParseFloat(piece);
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
    }
    return vector;
}

entity_ref_t ParseEntity(std::string_view text)
{
    const long number = std::strtol(Terminated(text).data(), nullptr, 10);
    return ED_Ref(EDICT_NUM(static_cast<int>(std::clamp<long>(number, INT32_MIN, INT32_MAX))));
}

bool ParseFieldName(const char* name, prog_word_t& value)
{
    const prog_def_t* def = ED_FieldDefByName(name);
    if (def)
        value.bits = def->ofs;
    else
        Con_Printf("Can't find field %s\n", name);
    return def;
}

bool ParseFunctionName(const char* name, prog_word_t& value)
{
    const prog_function_t* function = ED_FunctionByName(name);
    if (function)
        value.function = PR_FunctionRef(*function);
    else
        Con_Printf("Can't find function %s\n", name);
    return function;
}

// Stores into `base`, an entity's fields or the globals. False, after a message, when the value cannot be stored.
bool ED_ParseFieldValue(std::span<prog_word_t> base, const prog_def_t& def, std::string_view text)
{
    if (!def.Within(base.size())) {
        Con_Printf("Bad definition of %s\n", def.name);
        return false;
    }
    prog_word_t& value = base[def.ofs];
    switch (def.Type()) {
    case TYPE_STRING:
        value.string = ED_HunkString(text);
        return true;
    case TYPE_FLOAT:
        value.number = ParseFloat(text);
        return true;
    case TYPE_VECTOR:
        PR_Vector(&value) = ParseVector(text);
        return true;
    case TYPE_ENTITY:
        value.entity = ParseEntity(text);
        return true;
    case TYPE_FIELD:
        return ParseFieldName(Terminated(text).data(), value);
    case TYPE_FUNCTION:
        return ParseFunctionName(Terminated(text).data(), value);
    default:
        return true;
    }
}

void SetField(edict_t& ent, const char* name, std::string_view text)
{
    const prog_def_t* def = ED_FieldDefByName(name);
    if (!def)
        Con_Printf("'%s' is not a field\n", name);
    else if (!ED_ParseFieldValue({ED_Fields(ent), pr_entityfields}, *def, text))
        Host_Error("ED_ParseEdict: parse error");
}

// Level editors have some keys of their own. A saved game's key is a field's name, even if it reads like one of those.
void ApplyPair(edict_t& ent, const char* key, std::string_view value)
{
    const std::string_view name = key;
    if (sv.load_game && ED_FieldDefByName(key)) {
        SetField(ent, key, value);
    } else if (name == "angle") {
        word_text_t angles;
        FormatText(angles, "0 %s 0", Terminated(value.substr(0, MAX_YAW_TEXT)).data());
        SetField(ent, "angles", angles.data());
    } else if (name == "light") {
        SetField(ent, "light_lev", value);
    } else if (!name.starts_with('_')) {
        SetField(ent, Terminated(name.substr(0, name.find_last_not_of(' ') + 1)).data(), value);
    }
}

// The bits of `spawn_flags` that keep an entity out of this game.
int InhibitMask()
{
    if (deathmatch.value != 0)
        return INHIBIT_DEATHMATCH;
    if (current_skill < 0)
        return 0;
    return current_skill == 0 ? INHIBIT_EASY : current_skill == 1 ? INHIBIT_MEDIUM : INHIBIT_HARD;
}

void Reject(edict_t& ent, const char* reason)
{
    Con_Printf("%s", reason);
    ED_Print(ent);
    ED_Free(ent);
}

// An entity's class is the name of the function that brings it to life.
void SpawnEntity(edict_t& ent)
{
    if (ent.v.classname == NO_STRING) {
        Reject(ent, "No classname for:\n");
        return;
    }
    const prog_function_t* function = ED_FunctionByName(PR_Text(ent.v.classname));
    if (!function) {
        Reject(ent, "No spawn function for:\n");
        return;
    }
    pr_global_struct->self = ED_Ref(ent);
    PR_ExecuteProgram(PR_FunctionRef(*function));
}

} // namespace

const char* ED_ParseEdict(const char* text, edict_t& ent)
{
    // A level's world keeps what the server has put in it.
    if (ED_Ref(ent) != WORLD_REF || sv.load_game)
        ED_ClearEdict(ent);

    block_reader_t block{text};
    bool has_data = false;
    while (block.ReadPair()) {
        has_data = true;
        ApplyPair(ent, block.key.data(), block.value);
    }
    ent.free = !has_data;
    if (ent.free)
        SV_UnlinkEdict(ent);
    return block.position;
}

const char* ED_ParseGlobals(const char* text)
{
    block_reader_t block{text};
    while (block.ReadPair()) {
        const prog_def_t* def = ED_GlobalDefByName(block.key.data());
        if (!def)
            Con_Printf("'%s' is not a global\n", block.key.data());
        else if (!ED_ParseFieldValue(pr_globals, *def, block.value))
            Host_Error("ED_ParseGlobals: parse error");
        else if (def->Type() == TYPE_STRING && block.value.empty())
            pr_globals[def->ofs].string = NO_STRING; // an unset text is saved as empty, and must still test as false
    }
    return block.position;
}

void ED_LoadFromFile(const char* text)
{
    pr_global_struct->time = static_cast<float>(sv.time);

    int inhibited = 0;
    for (bool is_world = true; (text = COM_Parse(text)); is_world = false) {
        if (com_token[0] != '{')
            Sys_Error("ED_LoadFromFile: found %s when expecting {", com_token);
        edict_t& ent = is_world ? EDICT_NUM(0) : ED_Alloc();
        text = ED_ParseEdict(text, ent);

        if (ToInt(ent.v.spawn_flags) & InhibitMask()) {
            ED_Free(ent);
            inhibited++;
        } else {
            SpawnEntity(ent);
        }
    }
    Con_DPrintf("%i entities inhibited\n", inhibited);
}
