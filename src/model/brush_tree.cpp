// A brush model's trees: the nodes and leaves that are drawn, and the clip nodes of the hulls that are traced.

#include <algorithm>

#include "model/brush_lumps.h"

namespace {

constexpr int LEAF_RECORD_BYTES = 28;
constexpr int NODE_RECORD_BYTES = 24;
constexpr int CLIPNODE_RECORD_BYTES = 8;
constexpr int NO_VISIBILITY = -1;

void ReadBounds(byte_reader_t& lump, bsp_cell_t& cell)
{
    for (int16_t& bound : cell.minmaxs)
        bound = lump.I16();
}

// Null unless a whole row begins at `visofs`.
const uint8_t* FindVisRow(std::span<const uint8_t> visibility, int visofs)
{
    if (!RangeFits(visofs, 1, std::ssize(visibility)))
        return nullptr;
    return Mod_VisRowEnds(visibility.subspan(visofs), loadmodel->numleafs) ? &visibility[visofs] : nullptr;
}

// Leaf 0 and the inline models' leaves need no row, so their offsets may be anything.
void ReadLeaf(byte_reader_t& lump, bsp_leaf_t& leaf, std::span<const uint8_t> visibility, bool needs_row)
{
    leaf.contents = lump.I32();
    const int visofs = lump.I32();
    leaf.compressed_vis = FindVisRow(visibility, visofs);
    if (!leaf.compressed_vis && needs_row && visofs != NO_VISIBILITY)
        lump.Fail("a leaf's visibility row does not end inside its lump");

    ReadBounds(lump, leaf);
    const int first_mark = lump.U16();
    leaf.nummarksurfaces = lump.U16();
    if (RangeFits(first_mark, leaf.nummarksurfaces, loadmodel->nummarksurfaces))
        leaf.first_marksurface = loadmodel->marksurfaces + std::min(first_mark, loadmodel->nummarksurfaces);
    for (uint8_t& level : leaf.ambient_levels)
        level = lump.U8();
}

bsp_cell_t* FindChild(int child, std::span<bsp_node_t> nodes, std::span<bsp_leaf_t> leafs)
{
    if (child >= 0)
        return child < std::ssize(nodes) ? &nodes[child] : nullptr;
    return -1 - child < std::ssize(leafs) ? &leafs[-1 - child] : nullptr;
}

int16_t ClipChild(const bsp_cell_t& child)
{
    if (child.IsLeaf())
        return static_cast<int16_t>(std::max(child.contents, INT16_MIN));
    return static_cast<int16_t>(static_cast<const bsp_node_t*>(&child) - loadmodel->nodes);
}

} // namespace

std::span<bsp_leaf_t> Mod_ParseLeafs(byte_reader_t lump, std::span<const uint8_t> visibility)
{
    const auto leafs = AllocRecords<bsp_leaf_t>(lump, LEAF_RECORD_BYTES);
    const int visible = loadmodel->numleafs;
    if (visible < 0 || visible > MAX_VISIBLE_LEAFS || visible >= std::ssize(leafs))
        lump.Fail("bad count of visible leaves %d", visible);
    for (int i = 0; i < std::ssize(leafs); i++)
        ReadLeaf(lump, leafs[i], visibility, !visibility.empty() && i >= 1 && i <= visible);
    loadmodel->leafs = leafs.data();
    return leafs;
}

// A leaf whose contents are not negative would pass for a node, so nothing may lead to it.
void Mod_ParseNodes(byte_reader_t lump, std::span<bsp_leaf_t> leafs)
{
    const auto nodes = AllocRecords<bsp_node_t>(lump, NODE_RECORD_BYTES);
    for (bsp_node_t& node : nodes) {
        node.plane = UsablePlane(lump.I32());
        for (bsp_cell_t*& child : node.children) {
            const int number = lump.I16();
            child = FindChild(number, nodes, leafs);
            if (child && number < 0 && !child->IsLeaf())
                child = nullptr;
        }
        ReadBounds(lump, node);
        const uint16_t first_face = lump.U16();
        node.surface_count = lump.U16();
        node.first_surface = node.surface_count != 0 ? first_face : 0;
    }
    loadmodel->nodes = nodes.data();
    loadmodel->numnodes = std::ssize(nodes);
}

// The renderer finds the visible nodes by climbing from the leaves, so a node can have only one parent.
void Mod_LinkParents(bsp_cell_t& cell, bsp_node_t* parent)
{
    if (cell.parent && !cell.IsLeaf())
        Mod_Refuse("a node has two parents");
    cell.parent = parent;
    if (cell.IsLeaf())
        return;
    auto& node = static_cast<bsp_node_t&>(cell);
    for (bsp_cell_t* child : node.children)
        Mod_LinkParents(*child, &node);
}

void Mod_ParseClipnodes(byte_reader_t lump)
{
    const auto clipnodes = AllocRecords<clipnode_t>(lump, CLIPNODE_RECORD_BYTES);
    for (clipnode_t& node : clipnodes)
        node = {lump.I32(), {lump.I16(), lump.I16()}};
    loadmodel->clipnodes = clipnodes.data();
    loadmodel->numclipnodes = std::ssize(clipnodes);

    const int last = loadmodel->numclipnodes - 1;
    loadmodel->hulls[1] = {clipnodes.data(), loadmodel->planes, 0, last, {-16, -16, -24}, {16, 16, 32}};
    loadmodel->hulls[2] = {clipnodes.data(), loadmodel->planes, 0, last, {-32, -32, -24}, {32, 32, 64}};
    loadmodel->hulls[3] = {.last_clipnode = last}; // never traced
}

// The hull for points is the drawn tree over again, with each leaf's contents in its place.
void Mod_BuildHull0()
{
    const auto clipnodes = Hunk_AllocArray<clipnode_t>(loadmodel->numnodes, loadname);
    for (int i = 0; i < loadmodel->numnodes; i++) {
        const bsp_node_t& node = loadmodel->nodes[i];
        if (node.plane && node.children[0] && node.children[1]) {
            clipnodes[i] = {static_cast<int>(node.plane - loadmodel->planes),
                            {ClipChild(*node.children[0]), ClipChild(*node.children[1])}};
        }
    }
    loadmodel->hulls[0] = {clipnodes.data(), loadmodel->planes, 0, loadmodel->numnodes - 1};
}
