// Sprite files: flat pictures that stand in the world.

#pragma once

#include "assets/group.h"
#include "assets/image.h"

namespace assets {

struct sprite_picture_t {
    image_t image; // colour 255 is transparent
    int left = 0;  // the top-left corner, from the sprite's origin; y is upward
    int up = 0;
};

struct sprite_file_t {
    std::vector<group_t<sprite_picture_t>> frames;
    int type = 2; // 0 parallel upright, 1 facing upright, 2 parallel, 3 oriented, 4 parallel and rolled
    double beam_length = 0;
    int frame_sync = 0;
};

// A frame whose middle lies on the sprite's origin.
sprite_picture_t Centred(const image_t& image);

bytes_t Sprite(const sprite_file_t& sprite);

} // namespace assets
