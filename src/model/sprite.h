// The records of a sprite: flat pictures that stand in the world. They live on the hunk, with the level.

#pragma once

#include <cstdint>
#include <span>

#include "model/model.h"

// How a sprite is turned. A file may hold any number here; the drawer refuses the others.
constexpr int SPRITE_VIEW_PARALLEL_UPRIGHT = 0;
constexpr int SPRITE_FACING_UPRIGHT = 1;
constexpr int SPRITE_VIEW_PARALLEL = 2;
constexpr int SPRITE_ORIENTED = 3;
constexpr int SPRITE_VIEW_PARALLEL_ORIENTED = 4;

struct sprite_frame_t {
    int width, height;           // either may be 0
    float up, down, left, right; // its edges, from the sprite's origin
    const uint8_t* pixels;       // rows from the top; 255 is transparent
};

// Frames that follow each other in time. A single frame is a group of one, without intervals.
struct sprite_group_t {
    std::span<const float> intervals; // when each member ends, in seconds into the cycle
    std::span<const sprite_frame_t> frames;
};

struct sprite_t {
    int type;
    int maxwidth, maxheight;
    int numframes;
    float beam_length; // how far it is drawn in front of its origin
    const sprite_group_t* frames;
};

inline const sprite_t& Mod_Sprite(const model_t& model)
{
    return *static_cast<const sprite_t*>(model.cache.data);
}
