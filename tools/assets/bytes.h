// The byte strings that every writer produces, and little-endian ways to append to them.

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace assets {

using bytes_t = std::vector<uint8_t>;

bytes_t ToBytes(std::string_view text);

void PutU8(bytes_t& out, int value);
void PutI16(bytes_t& out, int value);
void PutI32(bytes_t& out, int64_t value);
void PutF32(bytes_t& out, double value);
void PutBytes(bytes_t& out, const bytes_t& bytes);

// Appends zeros up to the next multiple of four bytes.
void PadToWord(bytes_t& out);

// Appends `text` in a field of `width` bytes, filled with zeros. Throws when it is longer than the field.
void PutName(bytes_t& out, std::string_view text, size_t width);

// Overwrite a value written earlier: for offsets that are known late, and for tests that damage a file.
void PatchI16(bytes_t& out, size_t offset, int value);
void PatchI32(bytes_t& out, size_t offset, int64_t value);
void PatchF32(bytes_t& out, size_t offset, double value);

int32_t PeekI32(const bytes_t& bytes, size_t offset);

} // namespace assets
