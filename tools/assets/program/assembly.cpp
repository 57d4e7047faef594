/*
 * Gathers the parts of a progs.dat in tables and writes them out. Globals, fields, functions,
 * constants and strings are each looked up in an index first, so asking again gives the same
 * number. Naming a function only queues its body; AssemblePending later runs each body with
 * Current() set to this assembly, and what the body emits lands in `statements`. Bytes then lays
 * the tables out behind a header of offsets and counts.
 */
#include "assets/program/assembly.h"

#include <stdexcept>
#include <utility>

namespace assets::prog {

namespace {

constexpr int VERSION = 6;
constexpr int LAYOUT_CHECK = 5927;
constexpr int HEADER_BYTES = 60;
constexpr int ENGINE_GLOBAL_WORDS = 92;
constexpr int ENGINE_FIELD_WORDS = 101;
constexpr int SAVED = 0x8000; // marks a global that saved games keep
// Operands are written in 16 bits, and the highest word allowed here, 0x7FFF, is the largest that
// fits when signed.
constexpr size_t MAX_GLOBAL_WORDS = 0x8000;
constexpr size_t MAX_PARAMETERS = 8;

// A function's locals are placed once it is whole. Until then they are numbered from here.
constexpr int UNPLACED_LOCALS = 1 << 20;

// Set only while Assemble runs a body, and shared by all assemblies, so two bodies must not run at
// once.
assembly_t* current = nullptr;

} // namespace

// Entry 0 of every table stands for "none".
assembly_t::assembly_t(const std::vector<symbol_t>& engine_globals, const std::vector<symbol_t>& engine_fields)
    : statements(1), global_definitions(1), field_definitions(1), functions(1), strings(1),
      globals(ENGINE_GLOBAL_WORDS), field_words(ENGINE_FIELD_WORDS), string_index{{"", 0}}
{
    source_name = StringOffset("game");
    // The engine's symbols bring their own word numbers and need only definitions. New globals are
    // placed from word 92 on and new fields from 101.
    for (const symbol_t& global : engine_globals)
        Define(global_definitions, global, global.word, SAVED);
    for (const symbol_t& field : engine_fields)
        Define(field_definitions, field, field.word, 0);
}

assembly_t& assembly_t::Current()
{
    if (!current)
        throw std::logic_error("game logic outside a function's body");
    return *current;
}

// A vector's components are named too, since a saved game keeps a global vector through them.
void assembly_t::Define(std::vector<definition_t>& table, const symbol_t& symbol, int word, int flags)
{
    table.push_back({static_cast<int>(symbol.type) | flags, word, StringOffset(symbol.name)});
    // A vector at word 92 shares that word with its _x; _y gets 93 and _z 94.
    if (symbol.type == type_t::VECTOR)
        for (const char* suffix : {"_x", "_y", "_z"})
            Define(table, {symbol.name + suffix, type_t::FLOAT}, word++, flags);
}

int assembly_t::GlobalWord(const symbol_t& global)
{
    if (global.word >= 0)
        return global.word;
    // The name alone decides: a second global of the same name shares the first one's word, even
    // if its type differs.
    const auto [entry, is_new] = global_index.try_emplace(global.name, globals.size());
    if (is_new) {
        Define(global_definitions, global, entry->second, SAVED);
        globals.resize(globals.size() + WordsOf(global.type));
    }
    return entry->second;
}

int assembly_t::FieldWord(const symbol_t& field)
{
    if (field.word >= 0)
        return field.word;
    const auto [entry, is_new] = field_index.try_emplace(field.name, field_words);
    if (is_new) {
        Define(field_definitions, field, entry->second, 0);
        // A field takes no room in `globals`; only the running total is kept, for the header.
        field_words += WordsOf(field.type);
    }
    return entry->second;
}

int assembly_t::Constant(const std::vector<int32_t>& words)
{
    // Constants with equal bits share their words, whatever their types, so no statement may write
    // to them.
    const auto [entry, is_new] = constant_index.try_emplace(words, globals.size());
    if (is_new)
        globals.insert(globals.end(), words.begin(), words.end());
    return entry->second;
}

int32_t assembly_t::StringOffset(const std::string& text)
{
    const auto [entry, is_new] = string_index.try_emplace(text, strings.size());
    if (is_new)
        PutName(strings, text, text.size() + 1);
    return entry->second;
}

int assembly_t::FunctionNumber(const routine_t& routine)
{
    // The number is given out before the body is assembled, so functions can call themselves or
    // each other. A later routine of the same name gets this number, and its body is ignored.
    const auto [entry, is_new] = function_index.try_emplace(routine.name, functions.size());
    if (is_new) {
        // A builtin is recorded by a negative first statement: builtin 5 as -5.
        functions.push_back({-routine.builtin, 0, 0, StringOffset(routine.name), routine.parameters});
        if (routine.body)
            pending.emplace_back(entry->second, routine);
    }
    return entry->second;
}

void assembly_t::AssemblePending()
{
    // A body may queue more functions, so the queue is checked anew each time. The front entry
    // stays until Assemble is done with it.
    for (; !pending.empty(); pending.pop_front())
        Assemble(pending.front().first, pending.front().second);
}

void assembly_t::Assemble(int number, const routine_t& routine)
{
    const int first_statement = NextStatement();
    local_words = 0;
    current = this;
    routine.body();
    current = nullptr;
    // Without this, a body that does not return would run on into the next function's statements.
    Emit(op_t::DONE, 0, 0, 0);

    // Fetched only after the body has run, since functions named there grow the table and may move
    // its records.
    function_record_t& function = functions[number];
    function.first_statement = first_statement;
    // The body may have added globals and constants, so only now can the locals lie in one
    // unbroken block. If it starts at word 120, the operand UNPLACED_LOCALS + 2 becomes 122.
    function.first_local = static_cast<int>(globals.size());
    function.local_words = local_words;
    globals.resize(globals.size() + local_words);
    for (int i = first_statement; i < NextStatement(); i++)
        for (int& operand : statements[i].operands)
            if (operand >= UNPLACED_LOCALS)
                operand += function.first_local - UNPLACED_LOCALS;
}

int assembly_t::NewLocal(type_t type)
{
    return UNPLACED_LOCALS + std::exchange(local_words, local_words + WordsOf(type));
}

int assembly_t::Emit(op_t op, int a, int b, int c)
{
    statements.push_back({op, {a, b, c}});
    return NextStatement() - 1;
}

void assembly_t::LandJump(int jump)
{
    statement_t& statement = statements[jump];
    // Jumps are relative: one at statement 10 that lands on 14 stores 4. The target is whatever is
    // emitted next, if only the closing DONE.
    statement.operands[statement.op == op_t::GOTO ? 0 : 1] = NextStatement() - jump;
}

// Assembles nothing itself, so AssemblePending must have emptied the queue before.
bytes_t assembly_t::Bytes() const
{
    if (globals.size() > MAX_GLOBAL_WORDS)
        throw std::length_error("the program has more globals than a statement can name");

    bytes_t header;
    bytes_t body;
    const auto put_table = [&](const auto& table, const auto& put_record) {
        // The header's 60 bytes are a multiple of 4, so aligning the body aligns the table in the
        // file.
        PadToWord(body);
        PutI32(header, HEADER_BYTES + body.size());
        PutI32(header, table.size());
        for (const auto& record : table)
            put_record(record);
    };
    const auto put_definition = [&](const definition_t& definition) {
        PutI16(body, definition.type);
        PutI16(body, definition.word);
        PutI32(body, definition.name);
    };

    PutI32(header, VERSION);
    PutI32(header, LAYOUT_CHECK);
    put_table(statements, [&](const statement_t& statement) {
        PutI16(body, static_cast<int>(statement.op));
        for (const int operand : statement.operands)
            PutI16(body, operand);
    });
    put_table(global_definitions, put_definition);
    put_table(field_definitions, put_definition);
    put_table(functions, [&](const function_record_t& function) {
        const int count = static_cast<int>(function.parameters.size());
        for (const int word : {function.first_statement, function.first_local, function.local_words, 0, function.name,
                               source_name, count})
            PutI32(body, word);
        for (size_t i = 0; i < MAX_PARAMETERS; i++)
            PutU8(body, i < function.parameters.size() ? WordsOf(function.parameters[i]) : 0);
    });
    put_table(strings, [&](uint8_t byte) { PutU8(body, byte); });
    put_table(globals, [&](int32_t word) { PutI32(body, word); });
    // The fifteenth word, after two at the start and two for each of six tables, which makes up
    // HEADER_BYTES.
    PutI32(header, field_words);

    PutBytes(header, body);
    return header;
}

} // namespace assets::prog
