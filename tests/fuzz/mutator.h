// Changes to an input that pay better than libFuzzer's own alone: they plant the numbers that code forgets about.
//
// Each changes the first `size` bytes of `buffer`, and returns the new size.

#pragma once

#include <cstdint>
#include <span>

size_t MutateBinary(std::span<uint8_t> buffer, size_t size, unsigned seed);
size_t MutateText(std::span<uint8_t> buffer, size_t size, unsigned seed);
