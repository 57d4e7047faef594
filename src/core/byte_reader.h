// The one way to read a file's bytes: bounded, little-endian, at any alignment. Reading outside the bytes is a fatal
// error that names the file, so a caller with a gentler answer to a short file asks Remaining() first.

#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "core/byte_order.h"
#include "core/printf_like.h"
#include "core/vec3.h"

class byte_reader_t {
public:
    byte_reader_t(std::span<const uint8_t> file_bytes, const char* file_name) : bytes(file_bytes), name(file_name) {}

    int Size() const { return static_cast<int>(bytes.size()); }
    int Position() const { return position; }
    int Remaining() const { return Size() - position; }

    uint8_t U8() { return Raw<uint8_t>(); }
    int16_t I16() { return LittleShort(Raw<int16_t>()); }
    uint16_t U16() { return static_cast<uint16_t>(I16()); }
    int32_t I32() { return LittleLong(Raw<int32_t>()); }
    uint32_t U32() { return static_cast<uint32_t>(I32()); }
    float F32() { return LittleFloat(Raw<float>()); }
    vec3_t Vec3() { return {F32(), F32(), F32()}; } // a braced list is evaluated in order

    // Counts and offsets are 64 bits wide so that a caller's product of two file values cannot wrap.
    std::span<const uint8_t> Bytes(int64_t count);
    void Skip(int64_t count) { Bytes(count); }

    // A text field of `width` bytes, up to its first zero. The view has no terminator.
    std::string_view Text(int width);

    // A reader of the given range, counted from this one's start. `what` names it in the error when it lies outside.
    byte_reader_t Slice(int64_t offset, int64_t length, const char* what) const;

    // Ends the program with "<file name>: <text>".
    [[noreturn]] void Fail(const char* format, ...) const PRINTF_LIKE(2);

private:
    template <typename T>
    T Raw()
    {
        T value;
        std::memcpy(&value, Bytes(sizeof value).data(), sizeof value);
        return value;
    }

    std::span<const uint8_t> bytes;
    const char* name;
    int position = 0;
};
