// Loads progs.dat. Only a file that cannot be read at all is refused. A statement or a function that would reach
// outside the program is marked here, once, and becomes an error if it is ever run: the interpreter checks neither.

#include "vm/program.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/byte_reader.h"
#include "core/console.h"
#include "core/crc.h"
#include "core/files.h"
#include "core/hunk.h"
#include "vm/edict.h"
#include "vm/interpreter.h"
#include "vm/opcodes.h"
#include "vm/strings.h"
#include "vm/tables.h"

system_vars_t* pr_global_struct;
uint16_t pr_crc;

namespace {

constexpr const char* FILE_NAME = "progs.dat";
constexpr int PROGRAM_VERSION = 6;
constexpr int LAYOUT_CRC = 5927; // of the layout of system_vars_t and entity_vars_t

// Sizes in the file, which differ from sizeof: a statement in memory also carries its step, and
// names become pointers. A function is seven 4-byte numbers and eight size bytes, 36 in all.
constexpr int STATEMENT_BYTES = 8;
constexpr int DEF_BYTES = 8;
constexpr int FUNCTION_BYTES = 36;
constexpr int WORD_BYTES = sizeof(prog_word_t);

constexpr int MAX_ENTITY_FIELDS = 0x10000; // as many as definitions can name

// Offsets count bytes from the start of the file.
struct progs_header_t {
    int version, crc;
    int ofs_statements, numstatements;
    int ofs_globaldefs, numglobaldefs;
    int ofs_fielddefs, numfielddefs;
    int ofs_functions, numfunctions;
    int ofs_strings, numstrings;
    int ofs_globals, numglobals;
    int entityfields;
};

struct table_place_t {
    int offset;
    int count;
};

progs_header_t ParseHeader(byte_reader_t file)
{
    std::array<int, sizeof(progs_header_t) / sizeof(int)> words;
    for (int& word : words)
        word = file.I32();
    // Works only while the members are all ints in the order of the file. Moving one would
    // silently swap values.
    const auto progs = std::bit_cast<progs_header_t>(words);

    if (progs.version != PROGRAM_VERSION)
        Sys_Error("progs.dat has wrong version number (%i should be %i)", progs.version, PROGRAM_VERSION);
    if (progs.crc != LAYOUT_CRC)
        Sys_Error("progs.dat system vars have been modified, progdefs is out of date");
    // pr_global_struct is laid over the first globals, so a shorter table would let the engine
    // reach beyond it. A negative count fails here as well.
    if (progs.numglobals < SYSTEM_GLOBAL_WORDS)
        file.Fail("%i globals leave no room for the engine's %i", progs.numglobals, SYSTEM_GLOBAL_WORDS);
    if (progs.entityfields < SYSTEM_FIELD_WORDS)
        file.Fail("%i entity fields leave no room for the engine's %i", progs.entityfields, SYSTEM_FIELD_WORDS);
    if (progs.entityfields > MAX_ENTITY_FIELDS)
        file.Fail("%i entity fields are too many", progs.entityfields);
    return progs;
}

// Reads a table onto the hunk. `spare` zeroed records follow the span that it returns.
template <typename T>
std::span<T> ParseTable(const byte_reader_t& file, table_place_t place, int record_bytes, const char* what,
                        T (&parse)(byte_reader_t&), int spare = 0)
{
    // The offset of an empty table is ignored, so a meaningless one does not get the file refused.
    // The product is formed in 64 bits because a count from the file could overflow an int.
    byte_reader_t table = file.Slice(place.count ? place.offset : 0, int64_t{place.count} * record_bytes, what);
    const std::span<T> records = Hunk_AllocArray<T>(place.count + spare, "progs").first(place.count);
    // Each parser must consume exactly `record_bytes`, or every later record is read from the
    // wrong place.
    for (T& record : records)
        record = parse(table);
    return records;
}

const char* ParseName(byte_reader_t& table)
{
    const int offset = table.I32();
    // AdoptStrings must have run first. It also drops all engine regions, so only an offset into
    // the program's own strings can be found here. The name points into those strings and is not
    // copied.
    const char* name = PR_FindText(string_t{offset});
    if (!name)
        table.Fail("the name at %i lies outside the file", offset);
    return name;
}

prog_word_t ParseWord(byte_reader_t& table)
{
    // Taken as bare bits, since nothing here tells a float from a reference.
    return {table.I32()};
}

prog_statement_t ParseStatement(byte_reader_t& table)
{
    // The step stays null until PR_BindStatements. Braces evaluate from left to right, so the
    // reads follow the order of the file; the same holds for ParseFunction.
    return {nullptr, table.U16(), table.I16(), table.I16(), table.I16()};
}

prog_def_t ParseDef(byte_reader_t& table)
{
    // Read into locals first, because the file puts the name last and the record puts it first.
    const uint16_t type = table.U16();
    const uint16_t ofs = table.U16();
    return {ParseName(table), type, ofs};
}

// Whether a call can save its locals, copy its arguments and reach its first statement.
bool IsCallable(const prog_function_t& function)
{
    // A negative first statement means a builtin and passes. The limit on `numparms` must come
    // before the loop, which indexes the parameter slots with it.
    if (function.first_statement >= std::ssize(pr_statements) || function.numparms > MAX_PARMS)
        return false;
    int parm_words = 0;
    for (int i = 0; i < function.numparms; i++) {
        // The subtraction gives the slot's global number: slot 0 is global 4 and slot 7 is global
        // 25. A size is a byte from the file, so 255 words from slot 7 would need 280 globals.
        if (!PR_AreGlobals(static_cast<int>(pr_global_struct->parms[i] - pr_globals.data()), function.parm_size[i]))
            return false;
        parm_words += function.parm_size[i];
    }
    // Checked separately, because the arguments may take more words than the function declares as
    // locals.
    return PR_AreGlobals(function.parm_start, function.locals) && PR_AreGlobals(function.parm_start, parm_words);
}

prog_function_t ParseFunction(byte_reader_t& table)
{
    prog_function_t function{table.I32(),      table.I32(),      table.I32(), table.I32(),
                             ParseName(table), ParseName(table), table.I32()};
    std::ranges::copy(table.Bytes(MAX_PARMS), function.parm_size);
    // Comes last, since it judges the filled record, and needs the globals and statements already
    // loaded.
    function.damaged = !IsCallable(function);
    return function;
}

// `numstrings` is not to be relied on, so the strings reach to the end of the file.
void AdoptStrings(const byte_reader_t& file, int offset)
{
    // Ending at the end of the file matters for PR_ResetStrings, which counts the byte after the
    // area as the terminator of the last text.
    byte_reader_t area = file.Slice(offset, int64_t{file.Size()} - offset, "the strings");
    PR_ResetStrings(area.Bytes(area.Size()));
}

// Statements are checked against the globals, and functions against both.
void ParseCode(const byte_reader_t& file, const progs_header_t& progs)
{
    pr_globals =
        ParseTable(file, {progs.ofs_globals, progs.numglobals}, WORD_BYTES, "the globals", ParseWord, PARM_WORDS - 1);
    // The same memory as the first globals, so what the engine writes here the program reads at
    // once, and the reverse.
    pr_global_struct = reinterpret_cast<system_vars_t*>(pr_globals.data());
    pr_statements = ParseTable(file, {progs.ofs_statements, progs.numstatements}, STATEMENT_BYTES, "the statements",
                               ParseStatement, 1);
    PR_BindStatements();
    pr_functions =
        ParseTable(file, {progs.ofs_functions, progs.numfunctions}, FUNCTION_BYTES, "the functions", ParseFunction);
}

void ParseDefinitions(const byte_reader_t& file, const progs_header_t& progs)
{
    pr_globaldefs =
        ParseTable(file, {progs.ofs_globaldefs, progs.numglobaldefs}, DEF_BYTES, "the global definitions", ParseDef);
    pr_fielddefs =
        ParseTable(file, {progs.ofs_fielddefs, progs.numfielddefs}, DEF_BYTES, "the field definitions", ParseDef);
    if (std::ranges::any_of(pr_fielddefs, [](const prog_def_t& def) { return def.type & DEF_SAVEGLOBAL; }))
        Sys_Error("PR_LoadProgs: pr_fielddefs[i].type & DEF_SAVEGLOBAL");
}

void SetEdictSize(int entityfields)
{
    constexpr int ALIGNMENT = alignof(edict_t);
    const int bytes = static_cast<int>(offsetof(edict_t, v)) + entityfields * WORD_BYTES;
    pr_entityfields = entityfields;
    // Records lie one after another at this distance, so it is rounded up to keep each aligned:
    // with an alignment of 8, 1004 bytes become 1008.
    pr_edict_size = (bytes + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
}

} // namespace

void PR_LoadProgs()
{
    // The cached definitions point into the previous program's table, which this load replaces.
    ED_ClearFieldCache();

    const loaded_file_t bytes = COM_LoadHunkFile(FILE_NAME);
    if (!bytes)
        Sys_Error("PR_LoadProgs: couldn't load progs.dat");
    const byte_reader_t file{*bytes, FILE_NAME};
    Con_DPrintf("Programs occupy %iK.\n", file.Size() / 1024);

    // Covers every byte of the file, header included. It is not the header's `crc`, which stands
    // for the layout.
    CRC_Init(pr_crc);
    for (const uint8_t byte : *bytes)
        CRC_ProcessByte(pr_crc, byte);

    // The order is fixed: the header gives the places of the tables, the strings must be in place
    // before functions and definitions look up their names, and only ParseHeader's limits keep the
    // size computed by SetEdictSize within an int.
    const progs_header_t progs = ParseHeader(file);
    AdoptStrings(file, progs.ofs_strings);
    ParseCode(file, progs);
    ParseDefinitions(file, progs);
    SetEdictSize(progs.entityfields);
    PR_ResetStacks();
}
