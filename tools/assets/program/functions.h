// The functions of game logic, and the flow of control inside them.

#pragma once

#include <tuple>

#include "assets/program/values.h"

namespace assets::prog {

using block_t = std::function<void()>;

void If(const num_t& condition, const block_t& then);
void If(const num_t& condition, const block_t& then, const block_t& otherwise);
void While(const std::function<num_t()>& condition, const block_t& body);

// Leave the function early. A C++ `return` belongs only at the very end of a body.
void Return();
void ReturnIf(const num_t& condition);

// Shows a frame of `self`, and has it think again, with `next`, in a tenth of a second.
void State(const num_t& frame_number, const fn_t& next);

// Any statement at all. An operand is a value's `Word()`, a jump's count, or nonsense.
void Emit(op_t op, int a = 0, int b = 0, int c = 0);

template <type_t KIND>
void Return(const value_t<KIND>& result)
{
    Emit(op_t::RETURN, result.Word());
}

struct argument_t {
    type_t type;
    int word;
};

void EmitCall(const fn_t& function, const std::vector<argument_t>& arguments);

// Calls a function value, such as `self[think_function]`, with any arguments.
template <typename R = void, typename... Args>
R Call(const fn_t& function, const Args&... arguments)
{
    EmitCall(function, {argument_t{Args::TYPE, arguments.Word()}...});
    if constexpr (!std::is_void_v<R>) {
        constexpr int RETURN_WORD = 1;
        return Local(R{place_t{RETURN_WORD}});
    }
}

template <typename Signature>
struct function_t;

// A saved game knows a function by its name, so no two may share one.
template <typename R, typename... Args>
struct function_t<R(Args...)> {
    routine_t routine;

    function_t(const std::string& name, int builtin) : routine{name, {Args::TYPE...}, builtin, nullptr} {}

    function_t(const std::string& name, const std::function<R(Args...)>& body)
        : routine{name, {Args::TYPE...}, 0, [body] { EmitBody(body); }}
    {
    }

    operator fn_t() const { return fn_t{WordConstant(assembly_t::Current().FunctionNumber(routine))}; }
    R operator()(const Args&... arguments) const { return Call<R>(*this, arguments...); }

private:
    static void EmitBody(const std::function<R(Args...)>& body)
    {
        const std::tuple<Args...> parameters{Args{place_t{assembly_t::Current().NewLocal(Args::TYPE)}}...};
        if constexpr (std::is_void_v<R>)
            std::apply(body, parameters);
        else
            Return(std::apply(body, parameters));
    }
};

// Lets `function_t name{"name", [](...) {...}}` take its signature from the body.
template <typename Function>
struct signature_of_t;

template <typename R, typename... Args>
struct signature_of_t<std::function<R(Args...)>> {
    using type = R(std::remove_cvref_t<Args>...);
};

template <typename Body>
function_t(const std::string&, Body body) -> function_t<typename signature_of_t<decltype(std::function{body})>::type>;

// The same, for a body of several lines.
template <typename Body>
auto Function(const std::string& name, const Body& body)
{
    return function_t{name, body};
}

} // namespace assets::prog
