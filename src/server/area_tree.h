// The area tree: the level halved four times, so that a search for the entities near a box looks at few of them.
// An entity hangs at the deepest node that holds all of it.

#pragma once

#include "vm/edict.h"

constexpr int AREA_LEAF = -1;

struct area_node_t {
    int axis; // x, y or AREA_LEAF
    float dist;
    area_node_t* children[2]; // above dist, below it
    link_t trigger_edicts;
    link_t solid_edicts;
};

struct box_t {
    vec3_t mins, maxs;
};

// Builds an empty tree over the level's bounds.
void SV_BuildAreaTree(const box_t& bounds);
area_node_t& SV_AreaRoot();

// Hangs an unlinked entity in the tree, by its absolute box.
void SV_InsertIntoArea(edict_t& ent);

inline box_t SV_AbsoluteBox(const edict_t& ent)
{
    return {ent.v.abs_mins, ent.v.abs_maxs};
}

// Boxes that share only a face meet too.
inline bool SV_BoxesMeet(const box_t& a, const box_t& b)
{
    return !(a.mins.x > b.maxs.x || a.mins.y > b.maxs.y || a.mins.z > b.maxs.z || //
             a.maxs.x < b.mins.x || a.maxs.y < b.mins.y || a.maxs.z < b.mins.z);
}

// Calls `visit` with each entity in the given ring of the nodes that `box` reaches, a node's own before those below it,
// until `visit` returns false. It must not link or unlink any. Returns whether the walk went to its end.
template <typename Visitor>
bool SV_ForEachInArea(area_node_t& node, link_t area_node_t::*ring, const box_t& box, Visitor&& visit)
{
    link_t& head = node.*ring;
    for (link_t* link = head.next; link != &head; link = link->next)
        if (!visit(ED_FromAreaLink(*link)))
            return false;

    if (node.axis == AREA_LEAF)
        return true;
    if (box.maxs[node.axis] > node.dist && !SV_ForEachInArea(*node.children[0], ring, box, visit))
        return false;
    if (box.mins[node.axis] < node.dist && !SV_ForEachInArea(*node.children[1], ring, box, visit))
        return false;
    return true;
}
