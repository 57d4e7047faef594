// The records of a mesh model. They share one block of the cache and refer to each other by byte offsets from its
// start, so the block may move. The loader has checked every count and index in them, but not the floats.

#pragma once

#include <cstdint>
#include <span>

#include "core/vec3.h"

struct model_t;

// What a mesh's flags ask of the client.
constexpr int MODEL_FLAG_FIRE_TRAIL = 0x1;
constexpr int MODEL_FLAG_SMOKE_TRAIL = 0x2;
constexpr int MODEL_FLAG_BLOOD_TRAIL = 0x4;
constexpr int MODEL_FLAG_ROTATE = 0x8;
constexpr int MODEL_FLAG_TRACER = 0x10;
constexpr int MODEL_FLAG_LIGHT_BLOOD_TRAIL = 0x20;
constexpr int MODEL_FLAG_TRACER2 = 0x40;
constexpr int MODEL_FLAG_TRACER3 = 0x80;

constexpr int MAX_ALIAS_VERTS = 2000;
constexpr int MAX_SKIN_HEIGHT = 480;
constexpr int ALIAS_ON_SEAM = 0x20;

// The type of an entry in the list of skins or of frames. A group's members follow each other in time.
enum alias_entry_type_t { ALIAS_SINGLE, ALIAS_GROUP };

struct alias_file_header_t {
    vec3_t scale, translate; // a vertex lies at scale * its bytes + translate
    float radius;
    vec3_t eye_position;
    int numskins, skinwidth, skinheight;
    int numverts, numtris, numframes;
    float size; // the larger, the further off the mesh must be before it is drawn by subdivision
};

struct alias_stvert_t {
    int onseam; // 0 or ALIAS_ON_SEAM
    int s, t;   // 16.16, inside the skin
};

struct alias_triangle_t {
    int facesfront; // 0: its vertexes on the seam lie half a skin further right
    int vertindex[3];
};

struct alias_trivert_t {
    uint8_t v[3];
    uint8_t light_normal_index;
};

struct alias_skin_desc_t {
    alias_entry_type_t type;
    int skin; // offset of the pixels, or of an alias_skin_group_t
};

struct alias_skin_group_t {
    int numskins;
    int intervals; // offset of the times at which the members end, in seconds into the cycle
    int skins;     // offset of the members' alias_skin_desc_t
};

struct alias_frame_desc_t {
    alias_entry_type_t type;
    alias_trivert_t bboxmin, bboxmax; // as the file claims: the vertexes need not lie inside
    int frame;                        // offset of the vertexes, or of an alias_frame_group_t
    char name[16];                    // a group has its last member's
};

struct alias_group_frame_t {
    alias_trivert_t bboxmin, bboxmax;
    int frame;
};

struct alias_frame_group_t {
    int numframes;
    int intervals;
    int frames; // offset of the members' alias_group_frame_t
};

// The start of the block. Its fields are offsets.
struct alias_model_header_t {
    int model, stverts, skins, triangles, frames;

    template <typename T>
    std::span<const T> Array(int offset, int count) const
    {
        return {reinterpret_cast<const T*>(reinterpret_cast<const uint8_t*>(this) + offset),
                static_cast<size_t>(count)};
    }

    template <typename T>
    const T& Record(int offset) const
    {
        return Array<T>(offset, 1)[0];
    }

    const alias_file_header_t& Model() const { return Record<alias_file_header_t>(model); }
    auto Stverts() const { return Array<alias_stvert_t>(stverts, Model().numverts); }
    auto Skins() const { return Array<alias_skin_desc_t>(skins, Model().numskins); }
    auto Triangles() const { return Array<alias_triangle_t>(triangles, Model().numtris); }
    auto Frames() const { return Array<alias_frame_desc_t>(frames, Model().numframes); }
};

// A mesh model's block, loaded again if the cache has evicted it. It holds still until the next hunk or cache
// allocation, which a print can make.
const alias_model_header_t& Mod_Extradata(model_t& model);
