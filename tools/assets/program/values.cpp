/*
 * Turns C++ expressions on typed values into statements of the function being emitted. An operator
 * reads the words of its operands, reserves a local for the result and returns a value standing
 * for that local, so the arithmetic happens when the program runs. A place is a global word or a
 * field of an entity: loading a field takes one statement, storing to it takes an address and a
 * store through that. Constants are words shared through the assembly, which nothing may write.
 */
#include "assets/program/values.h"

#include <algorithm>
#include <bit>

namespace assets::prog {

namespace {

// The negations pass this as the second operand, which their opcodes do not use. It is a plain
// global place, so reading it emits nothing.
const num_t NO_OPERAND{place_t{}};

// Loads and stores each have six opcodes in a row, one for each type.
op_t ForType(op_t float_op, type_t type)
{
    // This follows the opcodes, not type_t, where STRING comes before FLOAT. A string is found at
    // 2, and STORE_F + 2 is STORE_S. VOID is absent and must not be passed: it would give 6, and
    // INDIRECT_F + 6 is ADDRESS.
    constexpr type_t ORDER[] = {type_t::FLOAT,  type_t::VECTOR, type_t::STRING,
                                type_t::ENTITY, type_t::FIELD,  type_t::FUNCTION};
    const auto step = std::ranges::find(ORDER, type) - ORDER;
    return static_cast<op_t>(static_cast<int>(float_op) + step);
}

// Emits a statement whose result goes to a new local, and returns that.
int Compute(op_t op, int a, int b, type_t result_type)
{
    assembly_t& assembly = assembly_t::Current();
    const int result = assembly.NewLocal(result_type);
    assembly.Emit(op, a, b, result);
    return result;
}

template <typename T>
T Operation(op_t op, const auto& a, const auto& b)
{
    // Word() may emit a load, and C++ does not fix the order in which arguments are evaluated.
    // Reading a first keeps the statements in the written order.
    const int first = a.Word();
    return T{place_t{Compute(op, first, b.Word(), T::TYPE)}};
}

int GlobalWord(const place_t& place)
{
    // With a symbol, place.word is an offset from the symbol's own word: the Y axis of vec_forward
    // is 59 + 1 = 60. Without one it is the whole address.
    return place.word + (place.global ? assembly_t::Current().GlobalWord(*place.global) : 0);
}

} // namespace

int Read(const place_t& place, type_t type)
{
    // A global needs no load. The result is its own word, not a copy, so a later write to it shows
    // through.
    if (place.field < 0)
        return GlobalWord(place);
    // For a field, place.word is the global that holds the entity. Reading the health of self
    // gives INDIRECT_F with word 28 and a constant holding 48.
    return Compute(ForType(op_t::INDIRECT_F, type), place.word, WordConstant(place.field).word, type);
}

void Write(const place_t& place, type_t type, int source_word)
{
    assembly_t& assembly = assembly_t::Current();
    if (place.field < 0) {
        assembly.Emit(ForType(op_t::STORE_F, type), source_word, GlobalWord(place), 0);
        return;
    }
    // The address fits in one word, which is what VOID reserves. The type of the stored value
    // matters only in the next statement, which picks the STOREP opcode.
    const int pointer = Compute(op_t::ADDRESS, place.word, WordConstant(place.field).word, type_t::VOID);
    assembly.Emit(ForType(op_t::STOREP_F, type), source_word, pointer, 0);
}

// Moves the field number when there is one, because place.word then says which entity is meant and
// must stay as it is. The place is passed by value, so the caller's vector is unchanged.
place_t Component(place_t vector, int axis)
{
    (vector.field < 0 ? vector.word : vector.field) += axis;
    return vector;
}

place_t NumberConstant(const std::vector<double>& numbers)
{
    std::vector<int32_t> words;
    words.reserve(numbers.size());
    // Numbers are 32-bit floats in the program, so each double is narrowed and its bits are kept:
    // 1.0 becomes 0x3F800000.
    for (const double number : numbers)
        words.push_back(std::bit_cast<int32_t>(static_cast<float>(number)));
    return {assembly_t::Current().Constant(words)};
}

// Keeps the bits as given, as field and function numbers need: 1 stays the integer 1, unlike in
// NumberConstant.
place_t WordConstant(int32_t bits)
{
    return {assembly_t::Current().Constant({bits})};
}

num_t Local(double initial)
{
    return Local(num_t{initial});
}

vec_t Vector(const num_t& x, const num_t& y, const num_t& z)
{
    vec_t vector{place_t{assembly_t::Current().NewLocal(type_t::VECTOR)}};
    vector.X() = x;
    vector.Y() = y;
    vector.Z() = z;
    return vector;
}

// clang-format off
num_t operator+(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::ADD_F, a, b); }
num_t operator-(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::SUB_F, a, b); }
num_t operator*(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::MUL_F, a, b); }
num_t operator/(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::DIV, a, b); }
num_t operator&(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::BITAND, a, b); }
num_t operator|(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::BITOR, a, b); }
vec_t operator+(const vec_t& a, const vec_t& b) { return Operation<vec_t>(op_t::ADD_V, a, b); }
vec_t operator-(const vec_t& a, const vec_t& b) { return Operation<vec_t>(op_t::SUB_V, a, b); }
// Operands are emitted in the written order, so each order of vector and number needs its own
// opcode.
vec_t operator*(const vec_t& a, const num_t& b) { return Operation<vec_t>(op_t::MUL_VF, a, b); }
vec_t operator*(const num_t& a, const vec_t& b) { return Operation<vec_t>(op_t::MUL_FV, a, b); }
num_t Dot(const vec_t& a, const vec_t& b) { return Operation<num_t>(op_t::MUL_V, a, b); }
// Both operands are emitted before the AND or OR, so there is no short circuit: a call on the
// right runs whatever the left gives. Nest one If in another where the right side must depend on
// the left.
num_t operator&&(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::AND, a, b); }
num_t operator||(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::OR, a, b); }
num_t operator<(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::LT, a, b); }
num_t operator>(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::GT, a, b); }
num_t operator<=(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::LE, a, b); }
num_t operator>=(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::GE, a, b); }
// Comparisons give a num_t that holds the answer when the program runs, so it is tested with If
// and not with a C++ if.
num_t operator==(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::EQ_F, a, b); }
num_t operator==(const vec_t& a, const vec_t& b) { return Operation<num_t>(op_t::EQ_V, a, b); }
num_t operator==(const str_t& a, const str_t& b) { return Operation<num_t>(op_t::EQ_S, a, b); }
num_t operator==(const ent_t& a, const ent_t& b) { return Operation<num_t>(op_t::EQ_E, a, b); }
num_t operator==(const fn_t& a, const fn_t& b) { return Operation<num_t>(op_t::EQ_FNC, a, b); }
num_t operator!=(const num_t& a, const num_t& b) { return Operation<num_t>(op_t::NE_F, a, b); }
num_t operator!=(const vec_t& a, const vec_t& b) { return Operation<num_t>(op_t::NE_V, a, b); }
num_t operator!=(const str_t& a, const str_t& b) { return Operation<num_t>(op_t::NE_S, a, b); }
num_t operator!=(const ent_t& a, const ent_t& b) { return Operation<num_t>(op_t::NE_E, a, b); }
num_t operator!=(const fn_t& a, const fn_t& b) { return Operation<num_t>(op_t::NE_FNC, a, b); }
// No opcode negates a number, so this subtracts from a constant zero with SUB_F.
num_t operator-(const num_t& a) { return 0 - a; }

// Each type has its own NOT opcode except fields, which have none.
num_t operator!(const num_t& a) { return Operation<num_t>(op_t::NOT_F, a, NO_OPERAND); }
num_t operator!(const vec_t& a) { return Operation<num_t>(op_t::NOT_V, a, NO_OPERAND); }
num_t operator!(const str_t& a) { return Operation<num_t>(op_t::NOT_S, a, NO_OPERAND); }
num_t operator!(const ent_t& a) { return Operation<num_t>(op_t::NOT_ENT, a, NO_OPERAND); }
num_t operator!(const fn_t& a) { return Operation<num_t>(op_t::NOT_FNC, a, NO_OPERAND); }
// clang-format on

} // namespace assets::prog
