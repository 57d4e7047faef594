// Pictures, and the WAD2 lump file that holds the ones needed at all times.

#pragma once

#include <string>

#include "assets/image.h"

namespace assets {

constexpr uint8_t LUMP_PICTURE = 'B';
constexpr uint8_t LUMP_RAW = '@';

struct lump_t {
    std::string name; // at most 16 characters
    bytes_t bytes;
    uint8_t type = LUMP_RAW;
};

// Width, height and pixels: a ".lmp" file, or the body of a picture lump.
bytes_t Picture(const image_t& image);

lump_t PictureLump(std::string name, const image_t& image);

// The header, the lumps in the order given and without padding, then the directory.
bytes_t Wad(const std::vector<lump_t>& lumps);

} // namespace assets
