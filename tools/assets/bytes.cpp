/*
 * Builds files as growing byte vectors, lowest byte first whatever the machine's own order.
 * Appending makes room at the end and then patches it, so Put and the Patch functions share one
 * loop, and PeekI32 reverses it.
 */
#include "assets/bytes.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace assets {

namespace {

void Patch(bytes_t& out, size_t offset, int64_t value, size_t width)
{
    // With width 2, 258 becomes the bytes 2 and 1. Higher bits are dropped without an error, and
    // at() throws if the value would run past the end.
    for (size_t i = 0; i < width; i++)
        out.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

void Put(bytes_t& out, int64_t value, size_t width)
{
    out.resize(out.size() + width);
    Patch(out, out.size() - width, value, width);
}

uint32_t FloatBits(double value)
{
    return std::bit_cast<uint32_t>(static_cast<float>(value));
}

} // namespace

bytes_t ToBytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

void PutU8(bytes_t& out, int value)
{
    Put(out, value, 1);
}

void PutI16(bytes_t& out, int value)
{
    Put(out, value, 2);
}

void PutI32(bytes_t& out, int64_t value)
{
    Put(out, value, 4);
}

void PutF32(bytes_t& out, double value)
{
    Put(out, FloatBits(value), 4);
}

void PutBytes(bytes_t& out, const bytes_t& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void PadToWord(bytes_t& out)
{
    // Five bytes grow to (5 + 3) / 4 * 4 = 8, while eight stay eight.
    out.resize((out.size() + 3) / 4 * 4);
}

void PutName(bytes_t& out, std::string_view text, size_t width)
{
    if (text.size() > width)
        throw std::length_error("name too long: " + std::string(text));
    PutBytes(out, ToBytes(text));
    out.resize(out.size() + width - text.size());
}

void PatchI16(bytes_t& out, size_t offset, int value)
{
    Patch(out, offset, value, 2);
}

void PatchI32(bytes_t& out, size_t offset, int64_t value)
{
    Patch(out, offset, value, 4);
}

void PatchF32(bytes_t& out, size_t offset, double value)
{
    Patch(out, offset, FloatBits(value), 4);
}

int32_t PeekI32(const bytes_t& bytes, size_t offset)
{
    // Unsigned, so that shifting a high byte into the top bits cannot overflow a signed number.
    uint32_t value = 0;
    for (size_t i = 0; i < 4; i++)
        value |= uint32_t{bytes.at(offset + i)} << (8 * i);
    return static_cast<int32_t>(value);
}

} // namespace assets
