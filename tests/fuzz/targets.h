// The ways in which outside bytes reach the engine. Each target plays its input in the whole engine.

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

using input_t = std::span<const uint8_t>;

// In the inputs that are a series of messages, this stands between two of them.
constexpr std::string_view MESSAGE_SEPARATOR = "\xFE\xED";

constexpr int HEAP_BYTES = 6619136; // the least for any game set, since all of it is copied for each input
extern uint8_t* const engine_heap;

struct target_t {
    std::string_view name;
    bool is_text;
    const char* file;  // where the input is put before `run`, if anywhere
    void (*prepare)(); // runs once: every input starts from the state that this leaves
    void (*run)(input_t input);
};

std::span<const target_t> Targets();
