// A level in the renderer, with no server and no game: the test places the eye and the entities, and reads the pixels.

#pragma once

#include <deque>

#include "ray_caster.h"
#include "render/entity.h"
#include "support/engine.h"

constexpr int BACKGROUND_COLOUR = 2; // of a pixel that no face covers

// 4 x 4 squares of 16 texels, in the colours from `material` * 16 on. It looks the same at every mip level.
assets::image_t Squares(int material);

// The colour map is one in which the light can be read off: row n turns colour c into c + n.
class Scene : public Engine {
public:
    // `data` holds any models that the test will add. Arguments such as -winsize go to the engine.
    explicit Scene(const assets::level_t& level, arguments_t arguments = {}, GameData data = GameData::Sample());

    // Shows a model, a file or an inline one such as "*1", in every view from now on.
    entity_t& Add(const char* model, xyz_t origin, xyz_t angles = {});

    // The view as it appears in the frame, which has no status bar.
    picture_t Draw(const camera_t& camera);

    // Draws, and expects what the ray caster makes of the same shapes.
    void ExpectLike(const camera_t& camera, const std::vector<shape_t>& shapes);

private:
    std::deque<entity_t> entities;
};

vec3_t ToVec3(xyz_t v);
