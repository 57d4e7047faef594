// Gives a variable another value until the end of the scope, also when an error ends the game inside it.

#pragma once

#include <type_traits>
#include <utility>

template <typename T>
class scoped_value_t {
public:
    scoped_value_t(T& target, std::type_identity_t<T> value) : variable(target), saved(std::exchange(target, value)) {}
    ~scoped_value_t() { variable = saved; }
    scoped_value_t(const scoped_value_t&) = delete;
    scoped_value_t& operator=(const scoped_value_t&) = delete;

private:
    T& variable;
    T saved;
};
