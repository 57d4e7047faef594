// A rectangle of palette indexes: what pictures, textures, skins and sprite frames are made from.

#pragma once

#include "assets/bytes.h"

namespace assets {

struct image_t {
    int width = 0;
    int height = 0;
    bytes_t pixels; // row by row

    image_t() = default;
    image_t(int columns, int rows, uint8_t colour = 0)
        : width(columns), height(rows), pixels(static_cast<size_t>(columns) * rows, colour)
    {
    }

    uint8_t& At(int x, int y) { return pixels.at(y * width + x); }
    uint8_t At(int x, int y) const { return pixels.at(y * width + x); }
};

} // namespace assets
