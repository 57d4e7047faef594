// The tables of a program under construction: untyped words, statements and names, and the file made of them.

#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "assets/bytes.h"

namespace assets::prog {

enum class type_t { VOID, STRING, FLOAT, VECTOR, ENTITY, FIELD, FUNCTION };

// clang-format off
enum class op_t {
    DONE, MUL_F, MUL_V, MUL_FV, MUL_VF, DIV, ADD_F, ADD_V, SUB_F, SUB_V,
    EQ_F, EQ_V, EQ_S, EQ_E, EQ_FNC, NE_F, NE_V, NE_S, NE_E, NE_FNC, LE, GE, LT, GT,
    INDIRECT_F, INDIRECT_V, INDIRECT_S, INDIRECT_ENT, INDIRECT_FLD, INDIRECT_FNC, ADDRESS,
    STORE_F, STORE_V, STORE_S, STORE_ENT, STORE_FLD, STORE_FNC,
    STOREP_F, STOREP_V, STOREP_S, STOREP_ENT, STOREP_FLD, STOREP_FNC,
    RETURN, NOT_F, NOT_V, NOT_S, NOT_ENT, NOT_FNC, IF, IFNOT,
    CALL0, CALL1, CALL2, CALL3, CALL4, CALL5, CALL6, CALL7, CALL8,
    STATE, GOTO, AND, OR, BITAND, BITOR,
};
// clang-format on

constexpr int WordsOf(type_t type)
{
    return type == type_t::VECTOR ? 3 : 1;
}

// A named global or field.
struct symbol_t {
    std::string name;
    type_t type;
    int word = -1; // fixed for the engine's; the others get theirs when a program first uses them
};

// A function: a builtin's number, or a body that emits its statements when called.
struct routine_t {
    std::string name;
    std::vector<type_t> parameters;
    int builtin = 0;
    std::function<void()> body;
};

class assembly_t {
public:
    assembly_t(const std::vector<symbol_t>& engine_globals, const std::vector<symbol_t>& engine_fields);

    // The assembly whose function is being emitted. Throws outside a function's body.
    static assembly_t& Current();

    int GlobalWord(const symbol_t& global);
    int FieldWord(const symbol_t& field);
    void SetGlobal(int word, int32_t bits) { globals.at(word) = bits; }
    // The first of some global words that hold the given values, and that nothing may write.
    int Constant(const std::vector<int32_t>& words);
    int32_t StringOffset(const std::string& text);

    // A function that is new to the program waits for AssemblePending, so bodies never nest and may refer to each
    // other.
    int FunctionNumber(const routine_t& routine);
    void AssemblePending();

    // Fresh words among the current function's locals, which begin with its parameters.
    int NewLocal(type_t type);
    // Returns the statement's index.
    int Emit(op_t op, int a, int b, int c);
    int NextStatement() const { return static_cast<int>(statements.size()); }
    // Aims a jump that was emitted before its target was known at the next statement.
    void LandJump(int jump);

    bytes_t Bytes() const;

private:
    struct statement_t {
        op_t op;
        std::array<int, 3> operands;
    };
    struct definition_t {
        int type;
        int word;
        int32_t name;
    };
    struct function_record_t {
        int first_statement = 0;
        int first_local = 0;
        int local_words = 0;
        int32_t name = 0;
        std::vector<type_t> parameters;
    };

    void Define(std::vector<definition_t>& table, const symbol_t& symbol, int word, int flags);
    void Assemble(int number, const routine_t& routine);

    std::vector<statement_t> statements;
    std::vector<definition_t> global_definitions;
    std::vector<definition_t> field_definitions;
    std::vector<function_record_t> functions;
    bytes_t strings;
    std::vector<int32_t> globals;
    int field_words;
    int32_t source_name;

    std::map<std::string, int> global_index;
    std::map<std::string, int> field_index;
    std::map<std::string, int> function_index;
    std::map<std::string, int32_t> string_index;
    std::map<std::vector<int32_t>, int> constant_index;

    std::deque<std::pair<int, routine_t>> pending;
    int local_words = 0;
};

} // namespace assets::prog
