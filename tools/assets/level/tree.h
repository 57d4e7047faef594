// The tree of planes that divides space into convex leaves, each of one kind of contents.
//
// It is grown in two rounds. The first uses only the solid brushes that are not details: its open leaves are the
// "chambers", between which visibility is worked out. The second divides each chamber by the details and liquids in it.

#pragma once

#include <functional>

#include "assets/level/solids.h"

namespace assets {

struct tree_node_t {
    std::vector<tree_node_t> children; // in front of the plane and behind it; none in a leaf
    plane_t plane;
    polygon_t section;         // the plane's part within this node
    std::vector<face_t> faces; // on the plane, facing either way

    bounds_t bounds;
    contents_t contents = contents_t::EMPTY; // of a leaf
    int chamber = -1;                        // of a chamber and all below it
    std::vector<int> face_numbers;           // of a leaf: the faces that look into it

    bool IsLeaf() const { return children.empty(); }
    bool IsSolid() const { return IsLeaf() && contents == contents_t::SOLID; }
};

// Where two chambers meet. The plane faces the first.
struct opening_t {
    int chambers[2];
    plane_t plane;
    polygon_t polygon;
};

struct tree_t {
    tree_node_t root;
    std::vector<face_t> skin; // what can be seen of the brushes, not yet cut by the tree
    int chamber_count = 0;
    std::vector<opening_t> openings;
    bool sealed = false; // whether the outside was made solid
};

// The outside is made solid if `may_seal`, the brushes enclose some space, and no occupant is out there. The tree
// refers to the brushes.
tree_t BuildTree(const std::vector<brush_t>& brushes, bool may_seal, const std::vector<xyz_t>& occupants = {});

// Calls `visit` for each piece of the polygon with the leaf that holds it, or the node on whose plane it lies.
void Sift(tree_node_t& node, const polygon_t& polygon,
          const std::function<void(tree_node_t&, const polygon_t&)>& visit);

// Calls `visit` for every node and leaf: a node first, then all in front of it, then all behind.
void Walk(tree_node_t& node, const std::function<void(tree_node_t&)>& visit);

} // namespace assets
