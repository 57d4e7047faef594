// Light maps: how much light of each style falls on a grid of points over a face.

#pragma once

#include "assets/level/faces.h"

namespace assets {

// What lights a face and what shades it.
struct scene_t {
    const level_t& level;
    const tree_node_t& world;
    std::vector<bounds_t> skies; // of the world's sky faces
};

// The samples, row by row, of each style that reaches the face when its model stands at `origin`.
std::map<int, bytes_t> LightFace(const scene_t& scene, const face_t& face, xyz_t origin);

} // namespace assets
