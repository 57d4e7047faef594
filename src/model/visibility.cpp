// The two questions that are asked of a level: which leaf holds a point, and which leaves may be seen from there.
// A row is compressed by writing each run of zero bytes as a zero and a count.

#include <algorithm>

#include "model/brush_lumps.h"

namespace {

constexpr int MAX_ROW_BYTES = MAX_VISIBLE_LEAFS / 8;
constexpr size_t MAX_COMPRESSED_BYTES = 4 * MAX_ROW_BYTES; // twice the most that a row without empty runs can take
constexpr uint8_t ALL_VISIBLE = 0xFF;

uint8_t mod_novis[MAX_ROW_BYTES];
uint8_t expanded_row[MAX_ROW_BYTES];

int RowBytes(int numleafs)
{
    return (numleafs + 7) >> 3;
}

const uint8_t* Mod_ExpandVisRow(const uint8_t* in, const model_t& model)
{
    uint8_t* out = expanded_row;
    uint8_t* const end = out + RowBytes(model.numleafs);
    if (!in) {
        std::fill(out, end, ALL_VISIBLE);
        return expanded_row;
    }
    while (out < end) {
        if (const uint8_t bits = *in++)
            *out++ = bits;
        else
            out = std::fill_n(out, std::min<ptrdiff_t>(*in++, end - out), 0);
    }
    return expanded_row;
}

} // namespace

void Mod_Init()
{
    std::ranges::fill(mod_novis, ALL_VISIBLE);
}

bool Mod_VisRowEnds(std::span<const uint8_t> bytes, int numleafs)
{
    const size_t size = std::min(bytes.size(), MAX_COMPRESSED_BYTES);
    size_t in = 0;
    for (int missing = RowBytes(numleafs); missing > 0;) {
        if (in >= size)
            return false;
        if (bytes[in++] != 0)
            missing--;
        else if (in < size)
            missing -= bytes[in++];
    }
    return true;
}

bsp_leaf_t* Mod_PointInLeaf(vec3_t point, const model_t* model)
{
    if (!model || !model->nodes)
        Sys_Error("Mod_PointInLeaf: bad model");
    bsp_cell_t* cell = model->nodes;
    while (!cell->IsLeaf()) {
        const auto& node = static_cast<const bsp_node_t&>(*cell);
        const vec3_t normal = node.plane->normal;
        const float distance = ((point.x * normal.x - node.plane->dist) + point.y * normal.y) + point.z * normal.z;
        cell = node.children[distance > 0 ? 0 : 1];
    }
    return static_cast<bsp_leaf_t*>(cell);
}

const uint8_t* Mod_LeafPVS(const bsp_leaf_t* leaf, const model_t* model)
{
    return leaf == model->leafs ? mod_novis : Mod_ExpandVisRow(leaf->compressed_vis, *model);
}
