// Writes the blocks of a saved game. Whatever the program holds, what is written here can be read back.

#include "core/text.h"
#include "vm/entity_text.h"
#include "vm/listing.h"
#include "vm/strings.h"

namespace {

// The text itself for a string, and a name or numbers for the rest. Null for a value that refers to nothing.
const char* PR_ValueSaveText(int type, const prog_word_t* value)
{
    switch (type) {
    case TYPE_VOID:
        return "void";
    case TYPE_STRING:
        return PR_FindText(value->string);
    case TYPE_FLOAT:
        return va("%f", static_cast<double>(value->number));
    case TYPE_VECTOR:
        return va("%f %f %f", static_cast<double>(value[0].number), static_cast<double>(value[1].number),
                  static_cast<double>(value[2].number));
    case TYPE_ENTITY: {
        const edict_t* ent = ED_FindRecord(value->entity);
        return ent ? va("%i", ED_Number(*ent)) : nullptr;
    }
    case TYPE_FIELD: {
        const prog_def_t* def = ED_FieldDefAt(value->bits);
        return def ? def->name : nullptr;
    }
    case TYPE_FUNCTION: {
        const prog_function_t* function = PR_FunctionAt(value->function);
        return function ? function->name : nullptr;
    }
    default:
        return va("bad type %i", type);
    }
}

// A doubled backslash is read as one. Nothing stands for a double quote, so an apostrophe takes its place.
void WriteEscaped(file_writer_t& file, const char* text)
{
    for (; *text; text++) {
        if (*text == '\\')
            file.Printf("\\\\");
        else
            file.Printf("%c", *text == '"' ? '\'' : *text);
    }
}

// False when the value has no text, and is left out.
bool WritePair(file_writer_t& file, const prog_def_t& def, const prog_word_t* base)
{
    const char* text = PR_ValueSaveText(def.Type(), base + def.ofs);
    if (!text)
        return false;
    file.WriteQuoted(def.name);
    file.Printf(" ");
    if (def.Type() == TYPE_STRING) {
        file.Printf("\"");
        WriteEscaped(file, text);
        file.Printf("\"");
    } else {
        file.WriteQuoted(text);
    }
    file.Printf("\n");
    return true;
}

void WriteFields(file_writer_t& file, const edict_t& ent)
{
    bool has_data = false;
    for (const prog_def_t& def : pr_fielddefs)
        if (ED_IsFieldShown(ent, def))
            has_data |= WritePair(file, def, ED_Fields(ent));

    // An empty block would come back as a free entity. A key that begins with "_" is read and ignored.
    if (!has_data)
        file.Printf("\"_in_use\" \"1\"\n");
}

bool IsSaved(const prog_def_t& def)
{
    const int type = def.Type();
    return (def.type & DEF_SAVEGLOBAL) && (type == TYPE_STRING || type == TYPE_FLOAT || type == TYPE_ENTITY) &&
           def.Within(pr_globals.size());
}

} // namespace

void ED_Write(file_writer_t& file, const edict_t& ent)
{
    file.Printf("{\n");
    if (!ent.free)
        WriteFields(file, ent);
    file.Printf("}\n");
}

void ED_WriteGlobals(file_writer_t& file)
{
    file.Printf("{\n");
    for (const prog_def_t& def : pr_globaldefs)
        if (IsSaved(def))
            WritePair(file, def, pr_globals.data());
    file.Printf("}\n");
}
