// Pak archives: many named files in one.

#pragma once

#include <string>

#include "assets/bytes.h"

namespace assets {

struct file_t {
    std::string name; // a relative path with '/' between its parts
    bytes_t bytes;
};

using files_t = std::vector<file_t>;

enum class placement_t {
    PACKED,
    ODD_OFFSETS, // every file and the directory start at an odd offset, to catch unaligned loads
};

// The header, the files in the order given, then the directory.
bytes_t Pak(const files_t& files, placement_t placement = placement_t::PACKED);

} // namespace assets
