/*
 * Turns the program's values, records and statements into console text. PR_ValueDisplayText
 * formats one value by its type, and both the entity dump and a statement's operand columns are
 * built on it. ED_IsFieldShown picks the fields to dump; the saved-game writer asks it too, so a
 * change there also changes what a save holds.
 */
#include "vm/listing.h"

#include <algorithm>

#include "core/console.h"
#include "core/text.h"
#include "server/state.h"
#include "vm/opcodes.h"
#include "vm/strings.h"

namespace {

using global_text_t = std::array<char, 128>;

// An operand's column in a statement's listing.
global_text_t OperandColumn(int word, bool with_value)
{
    const prog_def_t* def = ED_GlobalDefAt(word);
    value_text_t value{};
    // The definition must lie within the globals before its value is read, since a vector takes
    // three words from here on.
    if (with_value && def && def->Within(pr_globals.size()))
        value = PR_ValueDisplayText(def->Type(), &pr_globals[word]);

    global_text_t text;
    FormatText(text, "%-20s ", va("%i(%s)%s", word, def ? def->name : "???", value.data()));
    return text;
}

global_text_t PR_GlobalString(int word)
{
    return OperandColumn(word, true);
}

global_text_t PR_GlobalStringNoContents(int word)
{
    return OperandColumn(word, false);
}

// A branch's distance is a plain number, not a global, so it must not be looked up as one. A
// destination goes without its contents, because a trace lists the statement before it runs and
// the old value would mislead.
void PrintOperands(const prog_statement_t& s)
{
    if (s.op == OP_IF || s.op == OP_IFNOT) {
        Con_Printf("%sbranch %i", PR_GlobalString(s.a).data(), s.b);
    } else if (s.op == OP_GOTO) {
        Con_Printf("branch %i", s.a);
    } else if (s.op >= OP_STORE_F && s.op <= OP_STORE_FNC) {
        Con_Printf("%s%s", PR_GlobalString(s.a).data(), PR_GlobalStringNoContents(s.b).data());
    } else {
        // Operand 0 counts as absent.
        for (const int source : {s.a, s.b})
            if (source)
                Con_Printf("%s", PR_GlobalString(source).data());
        if (s.c)
            Con_Printf("%s", PR_GlobalStringNoContents(s.c).data());
    }
}

// True for "origin_x", whose second-last character is an underscore, but not for "light_lev".
bool NamesComponent(std::string_view name)
{
    return name.size() >= 2 && name[name.size() - 2] == '_';
}

} // namespace

value_text_t PR_ValueDisplayText(int type, const prog_word_t* value)
{
    value_text_t text;
    // Stays as the result when a case below finds nothing that the value refers to.
    FormatText(text, "bad value %i", value->bits);
    switch (type) {
    case TYPE_VOID:
        CopyText(text, "void");
        break;
    case TYPE_STRING:
        if (const char* string = PR_FindText(value->string))
            CopyText(text, string);
        break;
    case TYPE_FLOAT:
        FormatText(text, "%5.1f", static_cast<double>(value->number));
        break;
    case TYPE_VECTOR:
        FormatText(text, "'%5.1f %5.1f %5.1f'", static_cast<double>(value[0].number),
                   static_cast<double>(value[1].number), static_cast<double>(value[2].number));
        break;
    case TYPE_ENTITY:
        if (const edict_t* ent = ED_FindRecord(value->entity))
            FormatText(text, "entity %i", ED_Number(*ent));
        break;
    case TYPE_FIELD:
        if (const prog_def_t* def = ED_FieldDefAt(value->bits))
            FormatText(text, ".%s", def->name);
        break;
    case TYPE_FUNCTION:
        if (const prog_function_t* function = PR_FunctionAt(value->function))
            FormatText(text, "%s()", function->name);
        break;
    case TYPE_POINTER:
        CopyText(text, "pointer");
        break;
    default:
        FormatText(text, "bad type %i", type);
    }
    return text;
}

bool ED_IsFieldShown(const edict_t& ent, const prog_def_t& def)
{
    if (&def == pr_fielddefs.data() || !def.Within(pr_entityfields))
        return false;
    const prog_word_t* value = ED_Fields(ent) + def.ofs;
    // Tests bits, not numbers, so a float of -0 is shown, and a vector is shown if one of its
    // words is set. A save may omit zero fields because ED_ParseEdict clears the record before it
    // reads them back.
    return std::any_of(value, value + def.Words(), [](prog_word_t word) { return word.bits != 0; }) &&
           !NamesComponent(def.name);
}

void ED_Print(const edict_t& ent)
{
    if (ent.free) {
        Con_Printf("FREE\n");
        return;
    }
    Con_Printf("\nEDICT %i:\n", ED_Number(ent));
    for (const prog_def_t& def : pr_fielddefs)
        if (ED_IsFieldShown(ent, def))
            Con_Printf("%-15s%s\n", def.name, PR_ValueDisplayText(def.Type(), ED_Fields(ent) + def.ofs).data());
}

void ED_PrintNum(int number)
{
    ED_Print(EDICT_NUM(number));
}

void ED_PrintEdicts()
{
    Con_Printf("%i entities\n", sv.num_edicts);
    for (int i = 0; i < sv.num_edicts; i++)
        ED_PrintNum(i);
}

void PR_PrintStatementText(const prog_statement_t& statement)
{
    // An opcode without a name still gets its operands listed.
    if (const char* name = PR_OpcodeName(statement.op))
        Con_Printf("%-10s ", name);
    PrintOperands(statement);
    Con_Printf("\n");
}
