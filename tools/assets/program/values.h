// The typed values of game logic, and their operators.
//
// A value is a handle on a place, like a reference: copying it copies the handle, and assigning to it emits a store.
// So `auto life = self[health]` is another name for the field, and `auto life = Local(self[health])` a variable.
// Operands are emitted in whichever order C++ evaluates them: give calls whose order matters a statement each.

#pragma once

#include <memory>

#include "assets/program/assembly.h"

namespace assets::prog {

struct place_t {
    int word = 0;                           // a global word; counted from `global` when there is one
    std::shared_ptr<const symbol_t> global; // a named global
    int field = -1;                         // when set, `word` holds an entity, and the place is this field of it
};

// The global word that holds the place's value; a field is loaded into a local first.
int Read(const place_t& place, type_t type);
void Write(const place_t& place, type_t type, int source_word);
place_t Component(place_t vector, int axis);
place_t NumberConstant(const std::vector<double>& numbers);
place_t WordConstant(int32_t bits);

// Constraints call this in place of ==, whose overloads below would make them depend on themselves.
constexpr bool Is(type_t a, type_t b)
{
    return a == b;
}

template <typename T>
struct field_t;

template <type_t KIND>
struct value_t {
    static constexpr type_t TYPE = KIND;
    using number_t = value_t<type_t::FLOAT>;

    place_t place;

    explicit value_t(place_t where) : place(std::move(where)) {}
    value_t(const value_t&) = default;

    // Constants: 1.5, {0, 0, 1} and "text".
    value_t(double number) requires(Is(KIND, type_t::FLOAT)) : place(NumberConstant({number})) {}
    value_t(double x, double y, double z) requires(Is(KIND, type_t::VECTOR)) : place(NumberConstant({x, y, z})) {}
    value_t(const char* text) requires(Is(KIND, type_t::STRING))
        : place(WordConstant(assembly_t::Current().StringOffset(text)))
    {
    }

    int Word() const { return Read(place, KIND); }

    void operator=(const value_t& source) const { Write(place, KIND, source.Word()); }
    void operator+=(const value_t& step) const { *this = *this + step; }
    void operator-=(const value_t& step) const { *this = *this - step; }
    void operator|=(const value_t& bits) const { *this = *this | bits; }

    number_t X() const requires(Is(KIND, type_t::VECTOR)) { return number_t{Component(place, 0)}; }
    number_t Y() const requires(Is(KIND, type_t::VECTOR)) { return number_t{Component(place, 1)}; }
    number_t Z() const requires(Is(KIND, type_t::VECTOR)) { return number_t{Component(place, 2)}; }

    template <typename T>
    T operator[](const field_t<T>& field) const
    {
        static_assert(Is(KIND, type_t::ENTITY), "only an entity has fields");
        return T{place_t{Word(), nullptr, assembly_t::Current().FieldWord(field.symbol)}};
    }
};

using num_t = value_t<type_t::FLOAT>;
using vec_t = value_t<type_t::VECTOR>;
using str_t = value_t<type_t::STRING>;
using ent_t = value_t<type_t::ENTITY>;
using fld_t = value_t<type_t::FIELD>;
using fn_t = value_t<type_t::FUNCTION>;

template <typename T>
struct field_t {
    symbol_t symbol;

    explicit field_t(const std::string& name, int word = -1) : symbol{name, T::TYPE, word} {}
    operator fld_t() const { return fld_t{WordConstant(assembly_t::Current().FieldWord(symbol))}; }
};

// Starts as zero in every level, and is kept by saved games.
template <typename T>
struct global_t : T {
    explicit global_t(const std::string& name, int word = -1)
        : T(place_t{0, std::make_shared<symbol_t>(symbol_t{name, T::TYPE, word})})
    {
    }
    using T::operator=;
};

// A new local variable.
template <type_t KIND>
value_t<KIND> Local(const value_t<KIND>& initial)
{
    const value_t<KIND> local{place_t{assembly_t::Current().NewLocal(KIND)}};
    local = initial;
    return local;
}

num_t Local(double initial);
vec_t Vector(const num_t& x, const num_t& y, const num_t& z);

// Any bits as a value of any type, for testing how the engine takes a bad one.
template <typename T>
T RawValue(int32_t bits)
{
    return T{WordConstant(bits)};
}

num_t operator+(const num_t& a, const num_t& b);
num_t operator-(const num_t& a, const num_t& b);
num_t operator*(const num_t& a, const num_t& b);
num_t operator/(const num_t& a, const num_t& b);
num_t operator&(const num_t& a, const num_t& b);
num_t operator|(const num_t& a, const num_t& b);
num_t operator-(const num_t& a);

vec_t operator+(const vec_t& a, const vec_t& b);
vec_t operator-(const vec_t& a, const vec_t& b);
vec_t operator*(const vec_t& a, const num_t& b);
vec_t operator*(const num_t& a, const vec_t& b);
num_t Dot(const vec_t& a, const vec_t& b);

// Truth is a number. Both sides of && and || are always evaluated.
num_t operator&&(const num_t& a, const num_t& b);
num_t operator||(const num_t& a, const num_t& b);
num_t operator<(const num_t& a, const num_t& b);
num_t operator>(const num_t& a, const num_t& b);
num_t operator<=(const num_t& a, const num_t& b);
num_t operator>=(const num_t& a, const num_t& b);

num_t operator==(const num_t& a, const num_t& b);
num_t operator==(const vec_t& a, const vec_t& b);
num_t operator==(const str_t& a, const str_t& b);
num_t operator==(const ent_t& a, const ent_t& b);
num_t operator==(const fn_t& a, const fn_t& b);
num_t operator!=(const num_t& a, const num_t& b);
num_t operator!=(const vec_t& a, const vec_t& b);
num_t operator!=(const str_t& a, const str_t& b);
num_t operator!=(const ent_t& a, const ent_t& b);
num_t operator!=(const fn_t& a, const fn_t& b);

// True for zero, the empty text, the world and no function.
num_t operator!(const num_t& a);
num_t operator!(const vec_t& a);
num_t operator!(const str_t& a);
num_t operator!(const ent_t& a);
num_t operator!(const fn_t& a);

} // namespace assets::prog
