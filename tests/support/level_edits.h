// A small compiled level, the means to rewrite its lumps, and the oddities that the engine must put up with.

#pragma once

#include <array>
#include <functional>

#include "assets/level.h"
#include "model/brush.h"

namespace level_edits {

using assets::bytes_t;
using assets::PatchF32;
using assets::PatchI16;
using assets::PatchI32;

// clang-format off
enum lump_t { ENTITIES, PLANES, TEXTURES, VERTEXES, VISIBILITY, NODES, TEXINFO, FACES, LIGHTING, CLIPNODES, LEAFS,
              MARKSURFACES, EDGES, SURFEDGES, MODELS, LUMPS };
// clang-format on

constexpr int NODE_BYTES = 24;
constexpr int FACE_BYTES = 20;
constexpr int LEAF_BYTES = 28;
constexpr int MODEL_BYTES = 64;
constexpr int ROOTS = 36; // in a model's record
constexpr int VISIBLE_LEAFS = 52;

using lumps_t = std::array<bytes_t, LUMPS>;

inline lumps_t Split(const bytes_t& file)
{
    lumps_t lumps;
    for (int i = 0; i < LUMPS; i++) {
        const auto start = file.begin() + assets::PeekI32(file, 4 + 8 * i);
        lumps[i].assign(start, start + assets::PeekI32(file, 8 + 8 * i));
    }
    return lumps;
}

// An empty lump gets an offset that makes no sense, which must not matter.
inline bytes_t Join(const lumps_t& lumps)
{
    bytes_t file(4 + 8 * LUMPS);
    PatchI32(file, 0, 29);
    for (int i = 0; i < LUMPS; i++) {
        PatchI32(file, 4 + 8 * i, lumps[i].empty() ? -7 : std::ssize(file));
        PatchI32(file, 8 + 8 * i, std::ssize(lumps[i]));
        assets::PutBytes(file, lumps[i]);
    }
    return file;
}

// A lit room with a door in it.
inline assets::level_t Room(const std::string& texture = "wall", const assets::image_t& image = {16, 16})
{
    assets::level_t level{.brushes = assets::Room({-64, -64, 0}, {64, 64, 128}, {texture})};
    level.entities.push_back({.classname = "door", .brushes = {assets::Box({0, -8, 8}, {24, 8, 32}, {texture})}});
    level.textures[texture] = image;
    level.lights.push_back({{-32, 0, 64}});
    return level;
}

inline bytes_t Edited(const assets::level_t& level, const std::function<void(lumps_t&)>& edit)
{
    lumps_t lumps = Split(CompileLevel(level));
    edit(lumps);
    return Join(lumps);
}

inline void PatchEvery(bytes_t& lump, size_t record_bytes, size_t field, int value)
{
    for (size_t at = field; at < lump.size(); at += record_bytes)
        PatchI32(lump, at, value);
}

// Puts a chain of nodes under the door's hull 0 or 1. Each leads to the next by one child, or by both.
inline void Chain(lumps_t& lumps, lump_t lump, int length, bool by_both)
{
    const int record_bytes = lump == NODES ? NODE_BYTES : 8;
    const int first = std::ssize(lumps[lump]) / record_bytes;
    lumps[lump].resize((first + length) * record_bytes);
    for (int i = first; i < first + length; i++) {
        const int next = i + 1 < first + length ? i + 1 : -1;
        PatchI16(lumps[lump], i * record_bytes + 4, next);
        PatchI16(lumps[lump], i * record_bytes + 6, by_both ? next : -1);
    }
    PatchI32(lumps[MODELS], MODEL_BYTES + ROOTS + (lump == NODES ? 0 : 4), first);
}

// Gives the level `count` visible leaves, of which leaf 1 has `row` and the others none.
inline void SetRow(lumps_t& lumps, int count, const bytes_t& row)
{
    lumps[LEAFS].resize(std::max<size_t>(lumps[LEAFS].size(), (count + 1) * LEAF_BYTES));
    PatchEvery(lumps[LEAFS], LEAF_BYTES, 4, -1);
    PatchI32(lumps[LEAFS], LEAF_BYTES + 4, 0);
    PatchI32(lumps[MODELS], VISIBLE_LEAFS, count);
    lumps[VISIBILITY] = row;
}

inline size_t FirstTexture(const lumps_t& lumps)
{
    return assets::PeekI32(lumps[TEXTURES], 4);
}

struct edit_t {
    const char* text; // the fault's message, or what the oddity is
    void (*apply)(lumps_t&);
};

// clang-format off
constexpr edit_t ODDITIES[] = {
    {"unused records full of nonsense", [](lumps_t& l) {
        for (const lump_t lump : {PLANES, VERTEXES, NODES, TEXINFO, FACES, CLIPNODES, LEAFS, EDGES, SURFEDGES})
            l[lump].resize(l[lump].size() + 840, 0xFF); // a multiple of every record's size
    }},
    {"any root for hull 3", [](lumps_t& l) { PatchEvery(l[MODELS], MODEL_BYTES, ROOTS + 12, 99999); }},
    {"negative roots", [](lumps_t& l) {
        for (int hull = 0; hull < MAX_HULLS; hull++)
            PatchEvery(l[MODELS], MODEL_BYTES, ROOTS + 4 * hull, -1);
    }},
    {"any row for leaf 0 and the door's leaves", [](lumps_t& l) {
        PatchEvery(l[LEAFS], LEAF_BYTES, 4, 99999);
        for (int leaf = 1; leaf <= assets::PeekI32(l[MODELS], VISIBLE_LEAFS); leaf++)
            PatchI32(l[LEAFS], leaf * LEAF_BYTES + 4, -1);
    }},
    {"8192 visible leaves", [](lumps_t& l) { SetRow(l, 8192, bytes_t(1024, 1)); }},
    {"a long chain", [](lumps_t& l) { Chain(l, NODES, 1000, false); }},
    {"a few shared clip nodes", [](lumps_t& l) { Chain(l, CLIPNODES, 8, true); }},
    {"a face without edges", [](lumps_t& l) { PatchI16(l[FACES], 8, 0); }},
    {"no textures", [](lumps_t& l) { l[TEXTURES].clear(); }},
    {"a texture without texels", [](lumps_t& l) { PatchI32(l[TEXTURES], FirstTexture(l) + 16, 0); }},
    {"no light or visibility", [](lumps_t& l) { l[LIGHTING] = l[VISIBILITY] = {}; }},
};
// clang-format on

} // namespace level_edits
