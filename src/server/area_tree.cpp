// Building the area tree, and finding an entity's place in it.

#include "server/area_tree.h"

namespace {

// The tree is built from a fixed pool of nodes, the root first, by halving boxes down to a set
// depth. Entities are then hung by descending from the root until a dividing plane stops them.
constexpr int AREA_TREE_DEPTH = 4;
// Depths 0 to 4 need 1 + 2 + 4 + 8 + 16 = 31 nodes, so a greater depth needs a larger pool.
constexpr int AREA_NODE_COUNT = 32;

area_node_t sv_area_nodes[AREA_NODE_COUNT];
int sv_area_node_count;

area_node_t* SV_BuildAreaNode(int depth, const box_t& box)
{
    area_node_t& node = sv_area_nodes[sv_area_node_count++];
    node = {.axis = AREA_LEAF};
    ClearLink(node.trigger_edicts);
    ClearLink(node.solid_edicts);
    if (depth == AREA_TREE_DEPTH)
        return &node;

    const vec3_t size = box.maxs - box.mins;
    node.axis = size.x > size.y ? 0 : 1;
    node.dist = (box.mins[node.axis] + box.maxs[node.axis]) / 2;

    box_t above = box;
    box_t below = box;
    above.mins[node.axis] = below.maxs[node.axis] = node.dist;
    node.children[0] = SV_BuildAreaNode(depth + 1, above);
    node.children[1] = SV_BuildAreaNode(depth + 1, below);
    return &node;
}

} // namespace

void SV_BuildAreaTree(const box_t& bounds)
{
    sv_area_node_count = 0;
    SV_BuildAreaNode(0, bounds);
}

area_node_t& SV_AreaRoot()
{
    return sv_area_nodes[0];
}

void SV_InsertIntoArea(edict_t& ent)
{
    area_node_t* node = &SV_AreaRoot();
    while (node->axis != AREA_LEAF) {
        // Both tests are strict, so a box that touches the plane stays here. With dist 0, a box
        // from 0 to 32 stays, and one from 1 to 33 goes on to children[0].
        if (ent.v.abs_mins[node->axis] > node->dist)
            node = node->children[0];
        else if (ent.v.abs_maxs[node->axis] < node->dist)
            node = node->children[1];
        else
            break;
    }
    // The ring is chosen now, so a later change of `solid` does not move the entity to the other
    // one.
    InsertLinkBefore(ent.area, ent.v.solid == SOLID_TRIGGER ? node->trigger_edicts : node->solid_edicts);
}
