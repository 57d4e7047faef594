// The steps of loading a brush model. Each reads one lump into loadmodel, and may refer to the lumps read before it.
//
// A record is judged by its use. A face, an edge, a plane, a node or a leaf that nothing leads to may hold anything.

#pragma once

#include <cmath>

#include "core/system.h"
#include "model/loader.h"

// brush_textures.cpp
void Mod_ParseTextures(byte_reader_t lump);

// brush_faces.cpp
void Mod_ParseVertexes(byte_reader_t lump);
void Mod_ParseEdges(byte_reader_t lump);
void Mod_ParseSurfedges(byte_reader_t lump);
void Mod_ParsePlanes(byte_reader_t lump);
void Mod_ParseTexinfo(byte_reader_t lump);
void Mod_ParseFaces(byte_reader_t lump, std::span<const uint8_t> lighting);
void Mod_ParseMarksurfaces(byte_reader_t lump);

// brush_tree.cpp. A reference that leads outside its lump is stored as null, for the checks below to find.
std::span<bsp_leaf_t> Mod_ParseLeafs(byte_reader_t lump, std::span<const uint8_t> visibility);
void Mod_ParseNodes(byte_reader_t lump, std::span<bsp_leaf_t> leafs);
void Mod_ParseClipnodes(byte_reader_t lump);
void Mod_LinkParents(bsp_cell_t& cell, bsp_node_t* parent);
void Mod_BuildHull0();

// tree_check.cpp. Fatal unless all that can be reached is sound, and can be walked in bounded time and stack.
void Mod_CheckWorldTree(const byte_reader_t& file);
void Mod_CheckSubmodel(const byte_reader_t& file, const submodel_t& submodel);

// visibility.cpp. Whether the compressed row at the start of `bytes` ends inside them.
bool Mod_VisRowEnds(std::span<const uint8_t> bytes, int numleafs);

// The most records that drawing a model may have to visit. The format's 16-bit indexes keep a model well below this,
// unless its ranges overlap or its branches are shared many times over.
constexpr int MAX_DRAWING_STEPS = 1 << 20;

// One zeroed record on the hunk for each record of the lump, and `spare` more beyond the span's end.
template <typename T>
std::span<T> AllocRecords(const byte_reader_t& lump, int record_bytes, int spare = 0)
{
    if (lump.Size() % record_bytes != 0)
        Sys_Error("MOD_LoadBmodel: funny lump size in %s", loadmodel->name);
    const int count = lump.Size() / record_bytes;
    return Hunk_AllocArray<T>(count + spare, loadname).first(count);
}

// Whether `count` records from `first` on are among `size`. An empty range may start anywhere.
inline bool RangeFits(int64_t first, int64_t count, int64_t size)
{
    return count == 0 || (first >= 0 && count > 0 && first + count <= size);
}

inline bool IsFinite(vec3_t v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One of loadmodel's planes, or null when there is no such plane or it is not made of finite numbers.
inline bsp_plane_t* UsablePlane(int index)
{
    if (!RangeFits(index, 1, loadmodel->numplanes))
        return nullptr;
    bsp_plane_t& plane = loadmodel->planes[index];
    return IsFinite(plane.normal) && std::isfinite(plane.dist) ? &plane : nullptr;
}
