// Fills a sprite's outline on the screen with its picture, in perspective and against the z-buffer.

#pragma once

#include <span>

#include "core/angles.h"
#include "model/sprite.h"

constexpr int MAX_SPRITE_POINTS = 20;

// A sprite as it stands in the world.
struct spritedesc_t {
    const sprite_frame_t& pspriteframe;
    axes_t axes; // `forward` points away from the eye
    vec3_t r_entorigin;
    vec3_t modelorg; // the eye, from the origin

    // Negative when the eye is on the side from which the picture can be seen.
    float EyeDistance() const { return Dot(modelorg, axes.forward); }
};

struct sprite_point_t {
    float u, v;
};

// The points run clockwise. Whatever they are, no pixel outside the view is touched.
void D_DrawSprite(const spritedesc_t& sprite, std::span<sprite_point_t> points);
