// Mesh model files: skinned triangles, with one set of vertex positions for each frame of animation.

#pragma once

#include <array>
#include <optional>
#include <string>

#include "assets/group.h"
#include "assets/image.h"
#include "assets/vec.h"

namespace assets {

struct mesh_texel_t {
    int s = 0;
    int t = 0;
    bool on_seam = false; // triangles on the skin's back half find this vertex half a skin to the right
};

struct mesh_triangle_t {
    std::array<int, 3> vertexes; // clockwise, seen from outside
    bool faces_front = true;
};

struct mesh_frame_t {
    std::vector<xyz_t> points; // one for each of the mesh's texels: x forward, y left, z up
    std::string name = "frame";
    std::vector<int> normals; // indexes into the engine's table; when empty, worked out from the triangles
};

// Positions are stored as `translate` + `scale` * byte, on each axis.
struct mesh_grid_t {
    xyz_t scale;
    xyz_t translate;
};

struct mesh_t {
    std::vector<group_t<image_t>> skins; // all of one size; the engine wants a width that is a multiple of 4
    std::vector<mesh_texel_t> texels;
    std::vector<mesh_triangle_t> triangles;
    std::vector<group_t<mesh_frame_t>> frames;
    int flags = 0;
    int frame_sync = 0;
    std::optional<mesh_grid_t> grid; // by default the finest that holds every frame
    std::optional<double> size;      // a larger one is subdivided only from further off; by default mean triangle area
};

bytes_t Mesh(const mesh_t& mesh);

} // namespace assets
