// The records of a brush model: a level's tree, faces, textures and collision hulls. They live on the hunk, and the
// loader has checked every index and offset that a tree or a model leads to.

#pragma once

#include <array>
#include <cstdint>

#include "core/plane.h"

struct efrag_t;
struct surfcache_t;

// What fills a leaf. Files may hold further negative kinds.
constexpr int CONTENTS_EMPTY = -1;
constexpr int CONTENTS_SOLID = -2;
constexpr int CONTENTS_WATER = -3;
constexpr int CONTENTS_SLIME = -4;
constexpr int CONTENTS_LAVA = -5;

constexpr int MIP_LEVELS = 4;
constexpr int MAX_FACE_STYLES = 4;
constexpr int NO_STYLE = 255; // ends a face's list of light styles
constexpr int MAX_HULLS = 4;
constexpr int NUM_AMBIENTS = 4;
constexpr int MAX_VISIBLE_LEAFS = 8192;

constexpr int LIGHT_CELL_BITS = 4;  // a cell, the square between four light samples, is 16 texels wide
constexpr int MAX_LIT_EXTENT = 256; // texels along a face: the most that the surface cache holds
constexpr int WATER_SIZE = 64;      // texels along each side of a water texture
constexpr int SKY_SIZE = 128;       // and of each of a sky's two layers, which lie side by side

struct texture_t {
    char name[16];
    int width, height; // multiples of 16

    // An animation is a ring of textures. This one shows from anim_start until anim_end, of anim_cycle tenths of a
    // second; anim_alt is the ring for an entity whose frame is not 0.
    int anim_cycle, anim_start, anim_end;
    texture_t* anim_next;
    texture_t* anim_alt;

    uint32_t offsets[MIP_LEVELS]; // of each level's texels, from the start of this record

    const uint8_t* Texels(int mip) const { return reinterpret_cast<const uint8_t*>(this) + offsets[mip]; }
};

constexpr int TEXINFO_SPECIAL = 1; // the face has no light map, and so no limit on its extents

// A texture coordinate of point p is Dot(p, direction) + offset.
struct tex_axis_t {
    vec3_t direction;
    float offset;
};

struct tex_mapping_t {
    tex_axis_t vecs[2]; // s and t
    float mip_scale;
    texture_t* texture;
    int flags;
};

struct bsp_edge_t {
    uint16_t v[2];
    uint32_t cache_offset; // the renderer's note of what became of the edge in this frame
};

constexpr int SURFACE_PLANE_BACK = 0x2;
constexpr int SURFACE_SKY = 0x4;
constexpr int SURFACE_TURBULENT = 0x10;
constexpr int SURFACE_TILED = 0x20;
constexpr int SURFACE_BACKGROUND = 0x40; // the renderer's own surface behind all others

struct bsp_surface_t {
    int vis_frame;
    int dlight_frame;
    uint32_t dlight_bits;
    bsp_plane_t* plane;
    int flags;
    int firstedge, numedges; // a range of the model's surfedges
    surfcache_t* cache_spots[MIP_LEVELS];
    int16_t tex_mins[2];
    int16_t extents[2];
    tex_mapping_t* texinfo;
    uint8_t styles[MAX_FACE_STYLES];
    const uint8_t* samples; // one light map for each style, or null
    const char* fault;      // why it cannot be drawn; null in every face that a tree or a model leads to
};

struct bsp_node_t;

// What nodes and leaves share: a child in the tree is either.
struct bsp_cell_t {
    int contents; // 0 in a node, negative in a leaf
    int vis_frame;
    int16_t minmaxs[6]; // mins, then maxs
    bsp_node_t* parent;

    bool IsLeaf() const { return contents < 0; }
};

struct bsp_node_t : bsp_cell_t {
    bsp_plane_t* plane;
    bsp_cell_t* children[2]; // front, back
    uint16_t first_surface, surface_count;
};

struct bsp_leaf_t : bsp_cell_t {
    const uint8_t* compressed_vis; // null: everything is visible
    efrag_t* efrags;
    bsp_surface_t** first_marksurface;
    int nummarksurfaces;
    int key; // its place in this frame's front-to-back order
    uint8_t ambient_levels[NUM_AMBIENTS];
};

struct clipnode_t {
    int planenum;
    int16_t children[2]; // a clip node's index, or negative contents
};

// The level as a box of one size sees it: its walls pushed out by the box, which can then be traced as a point.
struct hull_t {
    clipnode_t* clipnodes;
    bsp_plane_t* planes;
    int first_clipnode; // the root; negative contents when there is no tree
    int last_clipnode;
    vec3_t clip_mins, clip_maxs;
};

struct submodel_t {
    vec3_t mins, maxs, origin;
    int head_nodes[MAX_HULLS];
    int vis_leafs;
    int first_face, num_faces;
};

constexpr int VERTEX_BITS = 19; // fraction bits of a position in the world
using fixed_vertex_t = std::array<int32_t, 3>;
