/*
 * Builds the flow of control by running each C++ block once, while the program is assembled, at
 * the point where its statements belong. A forward jump is emitted with a count of zero and aimed
 * by LandJump once its block is done, while a loop jumps back by a negative count. Statements go
 * to the current assembly, so this works only inside a function's body.
 */
#include "assets/program/functions.h"

namespace assets::prog {

namespace {

constexpr int FIRST_PARAMETER_WORD = 4;
constexpr int PARAMETER_SLOT_WORDS = 3;

int JumpUnless(const num_t& condition)
{
    return assembly_t::Current().Emit(op_t::IFNOT, condition.Word(), 0, 0);
}

} // namespace

void If(const num_t& condition, const block_t& then)
{
    const int skip = JumpUnless(condition);
    then();
    assembly_t::Current().LandJump(skip);
}

void If(const num_t& condition, const block_t& then, const block_t& otherwise)
{
    assembly_t& assembly = assembly_t::Current();
    int skip_otherwise = 0;
    If(condition, [&] {
        then();
        // Emitted inside the block, so that the inner If lands its own jump after this GOTO, where
        // otherwise begins.
        skip_otherwise = assembly.Emit(op_t::GOTO, 0, 0, 0);
    });
    otherwise();
    assembly.LandJump(skip_otherwise);
}

void While(const std::function<num_t()>& condition, const block_t& body)
{
    const assembly_t& assembly = assembly_t::Current();
    const int top = assembly.NextStatement();
    If(condition(), [&] {
        body();
        // Jumps count from their own statement: with top at 10 and this GOTO at 15, the count is
        // -5.
        Emit(op_t::GOTO, top - assembly.NextStatement());
    });
}

void Return()
{
    Emit(op_t::RETURN);
}

void ReturnIf(const num_t& condition)
{
    If(condition, [] { Return(); });
}

void State(const num_t& frame_number, const fn_t& next)
{
    // Word() may emit statements and C++ leaves the order of arguments open, so the frame is read
    // first.
    const int frame_word = frame_number.Word();
    Emit(op_t::STATE, frame_word, next.Word());
}

void Emit(op_t op, int a, int b, int c)
{
    assembly_t::Current().Emit(op, a, b, c);
}

void EmitCall(const fn_t& function, const std::vector<argument_t>& arguments)
{
    int slot = FIRST_PARAMETER_WORD;
    for (const argument_t& argument : arguments) {
        Write({slot}, argument.type, argument.word);
        slot += PARAMETER_SLOT_WORDS;
    }
    // Two arguments give CALL2. CALL8 is the last, so eight is the limit.
    Emit(static_cast<op_t>(static_cast<size_t>(op_t::CALL0) + arguments.size()), function.Word());
}

} // namespace assets::prog
