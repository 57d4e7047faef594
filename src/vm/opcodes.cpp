// Each opcode is a small function, a step, that the loader binds to its statements. Operands are checked then, so a
// step checks only what the program computes: entities, field numbers, pointers and strings.

#include "vm/opcodes.h"

#include <cstddef>
#include <cstring>
#include <functional>

#include "core/fixed.h"
#include "server/state.h"
#include "vm/edict.h"
#include "vm/interpreter.h"
#include "vm/strings.h"

namespace {

using statement_t = prog_statement_t;

constexpr double STATE_THINK_DELAY = 0.1; // seconds

// How an opcode sees an operand: as a float, a vector, a text or the bare word.
template <typename T>
T Operand(const prog_word_t* word)
{
    // Operands are returned by value. A type with no branch of its own, such as int32_t, gets the
    // raw bits, so entities and functions compare by their words and nothing is looked up. A text
    // goes through PR_Text, so a bad string value ends in a run-time error before the operation
    // sees it.
    if constexpr (std::is_same_v<T, float>)
        return word->number;
    else if constexpr (std::is_same_v<T, vec3_t>)
        return PR_Vector(word);
    else if constexpr (std::is_same_v<T, const char*>)
        return PR_Text(word->string);
    else
        return word->bits;
}

// The return type of the operation picks the overload: arithmetic stores a float, a comparison a
// truth value, vector arithmetic three words.
void SetResult(prog_word_t* word, float value)
{
    word->number = value;
}

// Chosen, not converted: a conversion is a call where floating point is done in software.
void SetResult(prog_word_t* word, bool truth)
{
    word->number = truth ? 1.0f : 0.0f;
}

void SetResult(prog_word_t* word, vec3_t value)
{
    PR_Vector(word) = value;
}

// One word at a time, since the two ranges may overlap.
template <int WORDS>
void CopyWords(const prog_word_t* from, prog_word_t* to)
{
    // Going upwards matters when the target lies just above the source. Copying three words from
    // global 10 to global 11 puts word 10 into 11, then the new 11 into 12, then the new 12 into
    // 13, so all three end up as the old word 10.
    for (int i = 0; i < WORDS; i++)
        to[i] = from[i];
}

// c = OPERATION(a, b)
template <auto OPERATION, typename A, typename B = A>
const statement_t* Binary(const statement_t& s, prog_word_t* globals)
{
    // Both operands are copied out and the result is complete before anything is written, so c may
    // name the same globals as a or b, or overlap a vector operand.
    SetResult(globals + s.c, OPERATION(Operand<A>(globals + s.a), Operand<B>(globals + s.b)));
    return &s + 1;
}

// Without a type argument these accept two different operand types, which MUL_FV and MUL_VF need
// to multiply a float by a vector.
constexpr std::plus ADD;
constexpr std::minus SUBTRACT;
constexpr std::multiplies MULTIPLY;
constexpr std::divides DIVIDE;
constexpr std::equal_to EQUAL;
constexpr std::not_equal_to UNEQUAL;
constexpr std::less LESS;
constexpr std::less_equal AT_MOST;
constexpr std::greater GREATER;
constexpr std::greater_equal AT_LEAST;
// Both operands have been read by now, so nothing is short-circuited. Each is tested as a float,
// so -0.0 counts as false here, though Branch takes it as true.
constexpr std::logical_and BOTH;
constexpr std::logical_or EITHER;

float BitAnd(float a, float b)
{
    return static_cast<float>(ToInt(a) & ToInt(b));
}

// The program keeps flags in floats: 4 and 1 become integers, give 5, and go back to 5.0. A float
// holds every whole number only up to 2^24, so 16777216 with 1 comes back as 16777216 and the low
// bit is lost.
float BitOr(float a, float b)
{
    return static_cast<float>(ToInt(a) | ToInt(b));
}

// Compares characters, not string values, so two copies of a text at different places are equal.
bool SameText(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// Libraries agree on the sign of a comparison, not on its size.
float TextOrder(const char* a, const char* b)
{
    // NE_S stores this number itself: "a" against "b" gives -1, the reverse gives 1, and equal
    // texts give 0, which Branch reads as false.
    const int order = std::strcmp(a, b);
    return static_cast<float>((order > 0) - (order < 0));
}

template <typename A>
const statement_t* Not(const statement_t& s, prog_word_t* globals)
{
    // Compares by value, so for a float -0.0 counts as zero and gives 1, while a NaN gives 0.
    SetResult(globals + s.c, Operand<A>(globals + s.a) == A{});
    return &s + 1;
}

const statement_t* NotText(const statement_t& s, prog_word_t* globals)
{
    const string_t value = globals[s.a].string;
    // NO_STRING is tested first, so it counts as empty without a look-up. Any other value must
    // name a text, or PR_Text raises an error.
    SetResult(globals + s.c, value == NO_STRING || *PR_Text(value) == '\0');
    return &s + 1;
}

template <int WORDS>
const statement_t* Store(const statement_t& s, prog_word_t* globals)
{
    CopyWords<WORDS>(globals + s.a, globals + s.b);
    return &s + 1;
}

template <int WORDS>
const statement_t* LoadField(const statement_t& s, prog_word_t* globals)
{
    // Global b holds the field's word number, which the program may have computed, so binding
    // could check only that the global exists. WORDS goes along so that the check can cover a
    // whole vector.
    CopyWords<WORDS>(ED_CheckedField(ED_FromRef(globals[s.a].entity), globals[s.b].bits, WORDS), globals + s.c);
    return &s + 1;
}

// A pointer is the distance in bytes from the world's record to a field word.
const statement_t* Address(const statement_t& s, prog_word_t* globals)
{
    const entity_ref_t ref = globals[s.a].entity;
    // Until the server is active, the program may still take addresses in the world's record and
    // so set its fields.
    if (ref == WORLD_REF && sv.state == SERVER_ACTIVE)
        PR_RunError("assignment to world entity");
    // One word is checked because the opcode does not say how wide the later store will be.
    // Dereference checks the full width.
    const prog_word_t* field = ED_CheckedField(ED_FromRef(ref), globals[s.b].bits, 1);
    // Field word 5 of entity 2 gives 2 * pr_edict_size + offsetof(edict_t, v) + 20, which
    // Dereference takes apart again. A distance fits the 32-bit word where a machine address might
    // not.
    globals[s.c].bits =
        static_cast<int32_t>(reinterpret_cast<const std::byte*>(field) - reinterpret_cast<std::byte*>(sv.edicts));
    return &s + 1;
}

prog_word_t* Dereference(int32_t pointer, int words)
{
    const uint32_t number = static_cast<uint32_t>(pointer) / pr_edict_size;
    // Within a record's header this wraps, and so is out of range too.
    const uint32_t byte = static_cast<uint32_t>(pointer) % pr_edict_size - uint32_t{offsetof(edict_t, v)};
    const uint32_t field = byte / sizeof(prog_word_t);
    // The last start depends on the width: with 110 field words, a vector may begin at word 107
    // but not at 108. Padding at the end of a record is refused too, since the limit is the field
    // count and not the record size.
    if (number >= MAX_EDICTS || byte % sizeof(prog_word_t) != 0 || field > pr_entityfields - words)
        PR_RunError("Bad pointer %i", pointer);
    return ED_Fields(EDICT_NUM(static_cast<int>(number))) + field;
}

template <int WORDS>
const statement_t* StoreThrough(const statement_t& s, prog_word_t* globals)
{
    CopyWords<WORDS>(globals + s.a, Dereference(globals[s.b].bits, WORDS));
    return &s + 1;
}

// The test is of the bare word, so -0.0 is true.
template <bool WHEN>
const statement_t* Branch(const statement_t& s, prog_word_t* globals)
{
    // The count is relative to this statement, not to the next one: 1 is the next statement and -3
    // goes three back. StepFor has already made sure that the target is in the table.
    return &s + ((globals[s.a].bits != 0) == WHEN ? s.b : 1);
}

const statement_t* Goto(const statement_t& s, prog_word_t* /*globals*/)
{
    return &s + s.a;
}

const statement_t* State(const statement_t& s, prog_word_t* globals)
{
    // The entity comes from the global `self`, not from an operand. The operands give only the
    // frame and the function.
    entity_vars_t& self = ED_FromRef(pr_global_struct->self).v;
    // Added in double and rounded once. Adding a float 0.1 instead could change the last bit of
    // the think time.
    self.think_time = static_cast<float>(static_cast<double>(pr_global_struct->time) + STATE_THINK_DELAY);
    self.frame = globals[s.a].number;
    self.think_function = globals[s.b].function;
    return &s + 1;
}

const statement_t* Call(const statement_t& /*s*/, prog_word_t* /*globals*/)
{
    return nullptr;
}

const statement_t* Return(const statement_t& s, prog_word_t* globals)
{
    // Copies three words even when the value is a single one, though only the first was checked.
    // With 1000 globals and a = 999 it reads words 999 to 1001, and the last two are the spare
    // ones that ParseCode allocates.
    CopyWords<PARM_WORDS>(globals + s.a, pr_global_struct->return_value);
    return nullptr;
}

const statement_t* BadOpcode(const statement_t& s, prog_word_t* /*globals*/)
{
    PR_RunError("Bad opcode %i", s.op);
}

const statement_t* BadOperand(const statement_t& /*s*/, prog_word_t* /*globals*/)
{
    PR_RunError("Operand outside the globals");
}

// A branch to nowhere does no harm until it is taken.
const statement_t* BadJump(const statement_t& s, prog_word_t* globals)
{
    // A GOTO is always taken. IF is taken on a nonzero word and IFNOT on zero, so comparing the
    // two truths covers both; a jump not taken goes on to the next statement.
    if (s.op == OP_GOTO || (globals[s.a].bits != 0) == (s.op == OP_IF))
        PR_RunError("Jump outside the statements");
    return &s + 1;
}

const statement_t* PastTheEnd(const statement_t& /*s*/, prog_word_t* /*globals*/)
{
    PR_RunError("Ran past the last statement");
}

// A row's position in OPCODES is its opcode number, so rows must not be moved, and the OP_
// constants in the header must match them. A jump's count is not a global, so it is entered as 0
// here and checked by JumpsOutside.
struct opcode_t {
    const char* name;
    int a, b, c; // the globals that each operand names: 1 for a word, 3 for a vector, 0 for none
    statement_t::step_t step;
};

// clang-format off
constexpr opcode_t OPCODES[] = {
    {"DONE",       1, 0, 0, Return},
    {"MUL_F",      1, 1, 1, Binary<MULTIPLY, float>},
    {"MUL_V",      3, 3, 1, Binary<Dot, vec3_t>},
    {"MUL_FV",     1, 3, 3, Binary<MULTIPLY, float, vec3_t>},
    {"MUL_VF",     3, 1, 3, Binary<MULTIPLY, vec3_t, float>},
    {"DIV",        1, 1, 1, Binary<DIVIDE, float>},
    {"ADD_F",      1, 1, 1, Binary<ADD, float>},
    {"ADD_V",      3, 3, 3, Binary<ADD, vec3_t>},
    {"SUB_F",      1, 1, 1, Binary<SUBTRACT, float>},
    {"SUB_V",      3, 3, 3, Binary<SUBTRACT, vec3_t>},
    {"EQ_F",       1, 1, 1, Binary<EQUAL, float>},
    {"EQ_V",       3, 3, 1, Binary<EQUAL, vec3_t>},
    {"EQ_S",       1, 1, 1, Binary<SameText, const char*>},
    {"EQ_E",       1, 1, 1, Binary<EQUAL, int32_t>},
    {"EQ_FNC",     1, 1, 1, Binary<EQUAL, int32_t>},
    {"NE_F",       1, 1, 1, Binary<UNEQUAL, float>},
    {"NE_V",       3, 3, 1, Binary<UNEQUAL, vec3_t>},
    {"NE_S",       1, 1, 1, Binary<TextOrder, const char*>},
    {"NE_E",       1, 1, 1, Binary<UNEQUAL, int32_t>},
    {"NE_FNC",     1, 1, 1, Binary<UNEQUAL, int32_t>},
    {"LE",         1, 1, 1, Binary<AT_MOST, float>},
    {"GE",         1, 1, 1, Binary<AT_LEAST, float>},
    {"LT",         1, 1, 1, Binary<LESS, float>},
    {"GT",         1, 1, 1, Binary<GREATER, float>},
    {"INDIRECT",   1, 1, 1, LoadField<1>},
    {"INDIRECT",   1, 1, 3, LoadField<3>},
    {"INDIRECT",   1, 1, 1, LoadField<1>},
    {"INDIRECT",   1, 1, 1, LoadField<1>},
    {"INDIRECT",   1, 1, 1, LoadField<1>},
    {"INDIRECT",   1, 1, 1, LoadField<1>},
    {"ADDRESS",    1, 1, 1, Address},
    {"STORE_F",    1, 1, 0, Store<1>},
    {"STORE_V",    3, 3, 0, Store<3>},
    {"STORE_S",    1, 1, 0, Store<1>},
    {"STORE_ENT",  1, 1, 0, Store<1>},
    {"STORE_FLD",  1, 1, 0, Store<1>},
    {"STORE_FNC",  1, 1, 0, Store<1>},
    {"STOREP_F",   1, 1, 0, StoreThrough<1>},
    {"STOREP_V",   3, 1, 0, StoreThrough<3>},
    {"STOREP_S",   1, 1, 0, StoreThrough<1>},
    {"STOREP_ENT", 1, 1, 0, StoreThrough<1>},
    {"STOREP_FLD", 1, 1, 0, StoreThrough<1>},
    {"STOREP_FNC", 1, 1, 0, StoreThrough<1>},
    {"RETURN",     1, 0, 0, Return},
    {"NOT_F",      1, 0, 1, Not<float>},
    {"NOT_V",      3, 0, 1, Not<vec3_t>},
    {"NOT_S",      1, 0, 1, NotText},
    {"NOT_ENT",    1, 0, 1, Not<int32_t>},
    {"NOT_FNC",    1, 0, 1, Not<int32_t>},
    {"IF",         1, 0, 0, Branch<true>},
    {"IFNOT",      1, 0, 0, Branch<false>},
    {"CALL0",      1, 0, 0, Call},
    {"CALL1",      1, 0, 0, Call},
    {"CALL2",      1, 0, 0, Call},
    {"CALL3",      1, 0, 0, Call},
    {"CALL4",      1, 0, 0, Call},
    {"CALL5",      1, 0, 0, Call},
    {"CALL6",      1, 0, 0, Call},
    {"CALL7",      1, 0, 0, Call},
    {"CALL8",      1, 0, 0, Call},
    {"STATE",      1, 1, 0, State},
    {"GOTO",       0, 0, 0, Goto},
    {"AND",        1, 1, 1, Binary<BOTH, float>},
    {"OR",         1, 1, 1, Binary<EITHER, float>},
    {"BITAND",     1, 1, 1, Binary<BitAnd, float>},
    {"BITOR",      1, 1, 1, Binary<BitOr, float>},
};
// clang-format on

constexpr int OPCODE_COUNT = 66;
// Catches a missing or extra row, but not two rows that have changed places.
static_assert(std::size(OPCODES) == OPCODE_COUNT);

bool JumpsOutside(const statement_t& s)
{
    // Any other opcode gets a count of 0, so its target is itself and passes.
    const int count = s.op == OP_GOTO ? s.a : s.op == OP_IF || s.op == OP_IFNOT ? s.b : 0;
    const ptrdiff_t target = &s - pr_statements.data() + count;
    // The record after the last statement is no valid target: of 100 statements, an IF at 98 with
    // b = 2 aims at 100 and is marked as bad.
    return target < 0 || target >= std::ssize(pr_statements);
}

// The order counts. The opcode must be in range before it indexes the table, and the operands must
// be good before BadJump may be chosen, because that step reads global a.
statement_t::step_t StepFor(const statement_t& s)
{
    if (s.op >= OPCODE_COUNT)
        return BadOpcode;
    const opcode_t& opcode = OPCODES[s.op];
    if (!PR_AreGlobals(s.a, opcode.a) || !PR_AreGlobals(s.b, opcode.b) || !PR_AreGlobals(s.c, opcode.c))
        return BadOperand;
    return JumpsOutside(s) ? BadJump : opcode.step;
}

} // namespace

const char* PR_OpcodeName(int op)
{
    return op < OPCODE_COUNT ? OPCODES[op].name : nullptr;
}

// Needs both pr_globals and pr_statements in place, and must run again whenever either is
// replaced, since the steps trust what was checked here.
void PR_BindStatements()
{
    for (statement_t& statement : pr_statements)
        statement.step = StepFor(statement);
    // This record lies just beyond the span, hence data() and not an index into the span.
    // ParseTable must have been asked for a spare one.
    pr_statements.data()[pr_statements.size()].step = PastTheEnd;
}
