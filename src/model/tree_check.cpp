// Walks each of a brush model's trees once at load, as the renderer and the collision code will, so that they can
// trust it. Branches may be shared, and a few shared nodes can stand for billions: so the walk counts its steps
// instead of marking what it has seen. A loop shows as a tree that is too deep.

#include "model/brush_lumps.h"

namespace {

constexpr int MAX_TREE_DEPTH = 2048;    // the walkers recurse, with up to a few hundred bytes of stack a level
constexpr int MAX_HULL_STEPS = 1 << 17; // four times the nodes that 16-bit children can name

struct tree_walk_t {
    const byte_reader_t& file;
    int steps_left;
    bool is_world = false;
    int root = 0; // the collision code takes a number below it for a fault

    void Spend(int steps)
    {
        steps_left -= steps;
        if (steps_left < 0)
            file.Fail("a tree takes too long to walk");
    }

    void Enter(int depth)
    {
        if (depth >= MAX_TREE_DEPTH)
            file.Fail("a tree is too deep, or does not end");
        Spend(1);
    }
};

void CheckFaces(const byte_reader_t& file, const char* owner, int first, int count)
{
    if (!RangeFits(first, count, loadmodel->numsurfaces))
        file.Fail("a %s has a bad range of faces", owner);
    for (int i = first; i < first + count; i++) {
        if (const char* fault = loadmodel->surfaces[i].fault)
            file.Fail("a face has %s", fault);
    }
}

void CheckLeaf(tree_walk_t& walk, const bsp_leaf_t& leaf)
{
    // A leaf of the world stands for a bit of the visibility rows; leaf 0 has none.
    const ptrdiff_t number = &leaf - loadmodel->leafs;
    if (walk.is_world && number > MAX_VISIBLE_LEAFS)
        walk.file.Fail("more than %d visible leaves", MAX_VISIBLE_LEAFS);
    if (leaf.contents == CONTENTS_SOLID)
        return;
    if (walk.is_world && number == 0)
        walk.file.Fail("leaf 0 is not solid");
    if (!leaf.first_marksurface)
        walk.file.Fail("a leaf has a bad range of faces");
    walk.Spend(leaf.nummarksurfaces);
}

void CheckNode(tree_walk_t& walk, const bsp_node_t& node, int depth)
{
    walk.Enter(depth);
    if (!node.plane)
        walk.file.Fail("a node has a bad plane");
    CheckFaces(walk.file, "node", node.first_surface, node.surface_count);
    for (int i = 0; i < node.surface_count; i++)
        walk.Spend(1 + loadmodel->surfaces[node.first_surface + i].numedges);

    for (const bsp_cell_t* child : node.children) {
        if (!child)
            walk.file.Fail("a node has a bad child");
        if (!child->IsLeaf() && static_cast<const bsp_node_t*>(child) - loadmodel->nodes < walk.root)
            walk.file.Fail("a node comes before its model's root");
        if (child->IsLeaf())
            CheckLeaf(walk, static_cast<const bsp_leaf_t&>(*child));
        else
            CheckNode(walk, static_cast<const bsp_node_t&>(*child), depth + 1);
    }
}

void CheckDrawnTree(tree_walk_t walk, int root)
{
    if (root >= loadmodel->numnodes)
        walk.file.Fail("a model has a bad root node");
    walk.root = root;
    CheckNode(walk, loadmodel->nodes[root], 0);
}

void CheckClipnode(tree_walk_t& walk, int number, int depth)
{
    if (number < 0)
        return;
    walk.Enter(depth);
    if (number >= loadmodel->numclipnodes)
        walk.file.Fail("a hull has a bad clip node number");
    if (number < walk.root)
        walk.file.Fail("a clip node comes before its hull's root");
    const clipnode_t& node = loadmodel->clipnodes[number];
    if (!UsablePlane(node.planenum))
        walk.file.Fail("a clip node has a bad plane");
    for (const int child : node.children)
        CheckClipnode(walk, child, depth + 1);
}

} // namespace

// Whatever root the first model names, a level is drawn and searched from node 0. So its hull 0 may start nowhere else,
// unless it has no tree.
void Mod_CheckWorldTree(const byte_reader_t& file)
{
    CheckDrawnTree({file, MAX_DRAWING_STEPS, true}, 0);
    if (loadmodel->submodels[0].head_nodes[0] > 0)
        file.Fail("the level's hull 0 does not start at node 0");
}

// A negative root is the contents of a hull without a tree. Hull 3 is never traced.
void Mod_CheckSubmodel(const byte_reader_t& file, const submodel_t& submodel)
{
    CheckFaces(file, "model", submodel.first_face, submodel.num_faces);
    if (submodel.head_nodes[0] > 0)
        CheckDrawnTree({file, MAX_DRAWING_STEPS}, submodel.head_nodes[0]);
    for (const int hull : {1, 2}) {
        tree_walk_t walk{file, MAX_HULL_STEPS, false, submodel.head_nodes[hull]};
        CheckClipnode(walk, submodel.head_nodes[hull], 0);
    }
}
