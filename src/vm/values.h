// The values that the game program computes with. Each is one 32-bit word, on every machine; a vector is three floats.
//
// The program may put any bits in any word, so the words that refer to something are types of their own, which lead
// to memory only through the checked conversions of vm/strings.h and vm/edict.h. `{}` is "none" for each of them.

#pragma once

#include <cstdint>

enum class string_t : int32_t {};       // a text: PR_Text, PR_EngineString
enum class entity_ref_t : int32_t {};   // bytes from the world's record to an entity's: ED_FromRef, ED_Ref
enum class function_ref_t : int32_t {}; // an index into the function table: PR_ExecuteProgram

constexpr string_t NO_STRING{};
constexpr entity_ref_t WORLD_REF{};
constexpr function_ref_t NO_FUNCTION{};

// One global, or one word of an entity's fields, whose type is known only at run time.
union prog_word_t {
    int32_t bits; // also a field's word number, and a pointer
    float number;
    string_t string;
    entity_ref_t entity;
    function_ref_t function;
};
