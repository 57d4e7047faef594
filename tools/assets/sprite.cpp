/*
 * Serialises a sprite into memory, writing the frames to a buffer of their own first because the
 * header ahead of them needs the largest width and height found among them.
 */
#include "assets/sprite.h"

#include <algorithm>
#include <cmath>

#include "assets/wad.h"

namespace assets {

namespace {

constexpr int VERSION = 1;

} // namespace

sprite_picture_t Centred(const image_t& image)
{
    // A 64 x 32 picture gets left -32 and up 16. Halves are rounded toward zero, so a width of 5
    // gives -2.
    return {image, -(image.width / 2), image.height / 2};
}

bytes_t Sprite(const sprite_file_t& sprite)
{
    int width = 0;
    int height = 0;
    bytes_t frames;
    for (const auto& group : sprite.frames) {
        PutGroup(frames, group, [&](const sprite_picture_t& frame) {
            width = std::max(width, frame.image.width);
            height = std::max(height, frame.image.height);
            PutI32(frames, frame.left);
            PutI32(frames, frame.up);
            PutBytes(frames, Picture(frame.image));
        });
    }

    bytes_t out = ToBytes("YMSP");
    PutI32(out, VERSION);
    PutI32(out, sprite.type);
    // Half the diagonal of the largest extents: 64 x 64 gives about 45.3.
    PutF32(out, std::sqrt(width * width + height * height) / 2);
    PutI32(out, width);
    PutI32(out, height);
    PutI32(out, std::ssize(sprite.frames));
    PutF32(out, sprite.beam_length);
    PutI32(out, sprite.frame_sync);
    PutBytes(out, frames);
    return out;
}

} // namespace assets
