// Between the machine's byte order and a stated one. Each conversion is its own inverse.

#pragma once

#include <bit>
#include <cstdint>

// clang-format off
constexpr int16_t ShortIdentity(int16_t value) { return value; }
constexpr int32_t LongIdentity(int32_t value) { return value; }
constexpr float FloatIdentity(float value) { return value; }
// The builtin works on unsigned values, so the cast brings the sign back: 0x00FF, or 255, becomes
// 0xFF00, or -256.
constexpr int16_t ShortByteSwap(int16_t value) { return static_cast<int16_t>(__builtin_bswap16(value)); }
constexpr int32_t LongByteSwap(int32_t value) { return static_cast<int32_t>(__builtin_bswap32(value)); }
// Reverses the bits as an integer, since converting the float by value would change them.
constexpr float FloatByteSwap(float value) { return std::bit_cast<float>(LongByteSwap(std::bit_cast<int32_t>(value))); }
// clang-format on

constexpr bool bigendien = std::endian::native == std::endian::big;

// Both choices have the same signature, so each name is a constant function pointer. On a
// little-endian machine LittleShort returns 0x1234 as it is, while BigShort gives 0x3412.
constexpr auto LittleShort = bigendien ? ShortByteSwap : ShortIdentity;
constexpr auto LittleLong = bigendien ? LongByteSwap : LongIdentity;
constexpr auto LittleFloat = bigendien ? FloatByteSwap : FloatIdentity;
constexpr auto BigShort = bigendien ? ShortIdentity : ShortByteSwap;
constexpr auto BigLong = bigendien ? LongIdentity : LongByteSwap;
constexpr auto BigFloat = bigendien ? FloatIdentity : FloatByteSwap;
