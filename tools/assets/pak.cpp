#include "assets/pak.h"

namespace assets {

namespace {

constexpr size_t DIRECTORY_START_AT = 4; // in the header
constexpr size_t DIRECTORY_LENGTH_AT = 8;
constexpr size_t HEADER_BYTES = 12;
constexpr size_t NAME_BYTES = 56;

// Pads `out` as the placement asks, and returns the offset of what is appended next.
int64_t NextOffset(bytes_t& out, placement_t placement)
{
    if (placement == placement_t::ODD_OFFSETS && out.size() % 2 == 0)
        PutU8(out, 0);
    return std::ssize(out);
}

} // namespace

bytes_t Pak(const files_t& files, placement_t placement)
{
    bytes_t out = ToBytes("PACK");
    out.resize(HEADER_BYTES);

    bytes_t directory;
    for (const file_t& file : files) {
        PutName(directory, file.name, NAME_BYTES);
        PutI32(directory, NextOffset(out, placement));
        PutI32(directory, std::ssize(file.bytes));
        PutBytes(out, file.bytes);
    }

    PatchI32(out, DIRECTORY_START_AT, NextOffset(out, placement));
    PatchI32(out, DIRECTORY_LENGTH_AT, std::ssize(directory));
    PutBytes(out, directory);
    return out;
}

} // namespace assets
