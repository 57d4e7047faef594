// Grows the tree: divides space by the planes of the brushes' skin until no skin is left inside any leaf, then asks
// the brushes what fills the middle of each leaf.

#include "assets/level/tree.h"

#include <set>
#include <utility>

namespace assets {
namespace {

constexpr double WORLD_REACH = 4096;   // the root covers at least the engine's range of coordinates
constexpr double WORLD_MARGIN = 1.125; // and reaches this many times as far as any corner
constexpr size_t SPLITTERS_TRIED = 64; // at each node: more would take longer and gain little
constexpr double SPLIT_COST = 24;      // against 1 for each face by which one side outnumbers the other
constexpr double SLANT_COST = 12;      // the engine tests a point against an axial plane faster

using cell_t = std::vector<face_t>; // the sides of a convex region, facing out
using filler_t = std::function<contents_t(xyz_t)>;

struct link_t {
    tree_node_t* leaves[2];
    plane_t plane;
    polygon_t polygon;
};

cell_t WorldCell(const std::vector<face_t>& skin)
{
    bounds_t bounds = bounds_t{{}, {}}.Grown(WORLD_REACH);
    for (const face_t& face : skin)
        for (const xyz_t& corner : face.polygon)
            bounds.Add(corner * WORLD_MARGIN);
    const brush_t box = Box(bounds.mins, bounds.maxs, {});
    cell_t cell;
    for (const brush_side_t& side : box.sides)
        cell.push_back({nullptr, side.plane, SidePolygon(box, side)});
    return cell;
}

// Faces on the plane go to neither side.
std::array<std::vector<face_t>, 2> SplitFaces(std::vector<face_t> faces, const plane_t& plane)
{
    std::array<std::vector<face_t>, 2> sides;
    for (face_t& face : faces) {
        const reach_t reach = Reach(face.polygon, plane);
        if (reach == ACROSS) {
            auto parts = Split(face.polygon, plane);
            for (int side = 0; side < 2; side++)
                sides[side].push_back({face.mapping, face.plane, std::move(parts[side])});
        } else if (reach != COPLANAR) {
            sides[reach - 1].push_back(std::move(face));
        }
    }
    return sides;
}

plane_t ChooseSplitter(const std::vector<face_t>& faces)
{
    plane_t best;
    double best_cost = HUGE_VAL;
    for (size_t i = 0; i < faces.size(); i += faces.size() / SPLITTERS_TRIED + 1) {
        // The format wants axial planes to face up their axis.
        const xyz_t normal = faces[i].plane.normal;
        const plane_t plane = normal.x + normal.y + normal.z < 0 ? -faces[i].plane : faces[i].plane;
        int counts[4] = {};
        for (const face_t& face : faces)
            counts[Reach(face.polygon, plane)]++;
        const bool axial = std::ranges::find(AXES, plane.normal) != std::end(AXES);
        const double cost = SPLIT_COST * counts[ACROSS] + std::abs(counts[FRONT] - counts[BACK]) - counts[COPLANAR] +
                            (axial ? 0 : SLANT_COST);
        if (cost < best_cost) {
            best_cost = cost;
            best = plane;
        }
    }
    return best;
}

void FillLeaf(tree_node_t& leaf, const cell_t& cell, const filler_t& filler)
{
    polygon_t corners;
    for (const face_t& side : cell)
        corners.insert(corners.end(), side.polygon.begin(), side.polygon.end());
    leaf.bounds = Bounds(corners);
    leaf.contents = corners.empty() ? contents_t::SOLID : filler(Centre(corners));
}

// Follows the planes that the tree has already, and divides its open leaves further.
void Grow(tree_node_t& node, cell_t cell, std::vector<face_t> faces, const filler_t& filler)
{
    if (node.IsSolid())
        return;
    if (node.IsLeaf()) {
        if (faces.empty())
            return FillLeaf(node, cell, filler);
        node.plane = ChooseSplitter(faces);
        node.section = WholePlane(node.plane);
        for (const face_t& side : cell)
            KeepBehind(node.section, side.plane);
        node.children.assign(2, {.chamber = node.chamber});
    }
    auto cells = SplitFaces(std::move(cell), node.plane);
    auto shares = SplitFaces(std::move(faces), node.plane);
    for (int side = 0; side < 2; side++) {
        cells[side].push_back({nullptr, side == 0 ? -node.plane : node.plane, node.section});
        Grow(node.children[side], std::move(cells[side]), std::move(shares[side]), filler);
    }
}

filler_t FillerOf(const std::vector<brush_t>& brushes)
{
    return [&brushes](xyz_t point) {
        contents_t contents = contents_t::EMPTY;
        for (const brush_t& brush : brushes)
            if (contents != contents_t::SOLID && brush.Holds(point))
                contents = brush.contents;
        return contents;
    };
}

tree_node_t& LeafAt(tree_node_t& node, xyz_t point)
{
    return node.IsLeaf() ? node : LeafAt(node.children[node.plane.Distance(point) > 0 ? 0 : 1], point);
}

// Every polygon at which two open leaves meet.
std::vector<link_t> Links(tree_node_t& root)
{
    std::vector<link_t> links;
    Walk(root, [&](tree_node_t& node) {
        if (node.IsLeaf())
            return;
        Sift(node.children[0], node.section, [&](tree_node_t& front, const polygon_t& piece) {
            if (front.IsSolid())
                return;
            Sift(node.children[1], piece, [&](tree_node_t& back, const polygon_t& shared) {
                if (!back.IsSolid() && front.IsLeaf() && back.IsLeaf())
                    links.push_back({{&front, &back}, node.plane, shared});
            });
        });
    });
    return links;
}

// Floods from a far corner of the world, and makes what it reaches solid unless that is where the level takes place.
bool SealOutside(tree_node_t& root, xyz_t far_corner, const std::vector<xyz_t>& occupants)
{
    std::multimap<tree_node_t*, tree_node_t*> neighbours;
    for (const link_t& link : Links(root))
        for (int side = 0; side < 2; side++)
            neighbours.emplace(link.leaves[side], link.leaves[1 - side]);

    std::set<tree_node_t*> outside;
    for (std::vector<tree_node_t*> pending{&LeafAt(root, far_corner)}; !pending.empty();) {
        tree_node_t* leaf = pending.back();
        pending.pop_back();
        if (outside.insert(leaf).second)
            for (auto [next, end] = neighbours.equal_range(leaf); next != end; ++next)
                pending.push_back(next->second);
    }

    bool encloses = false;
    Walk(root, [&](tree_node_t& node) { encloses |= node.IsLeaf() && !node.IsSolid() && !outside.contains(&node); });
    if (!encloses || std::ranges::any_of(occupants, [&](xyz_t at) { return outside.contains(&LeafAt(root, at)); }))
        return false;
    for (tree_node_t* leaf : outside)
        leaf->contents = contents_t::SOLID;
    return true;
}

std::vector<face_t> FacingTheOpen(std::vector<face_t> faces, tree_node_t& root)
{
    std::erase_if(faces, [&](const face_t& face) {
        return LeafAt(root, Centre(face.polygon) + face.plane.normal * ON_PLANE).IsSolid();
    });
    return faces;
}

void NumberChambers(tree_t& tree)
{
    Walk(tree.root, [&](tree_node_t& node) {
        if (node.IsLeaf() && !node.IsSolid())
            node.chamber = tree.chamber_count++;
    });
    for (const link_t& link : Links(tree.root))
        tree.openings.push_back({{link.leaves[0]->chamber, link.leaves[1]->chamber}, link.plane, link.polygon});
}

} // namespace

tree_t BuildTree(const std::vector<brush_t>& brushes, bool may_seal, const std::vector<xyz_t>& occupants)
{
    std::vector<brush_t> walls;
    std::vector<brush_t> details;
    for (const brush_t& brush : brushes)
        (brush.detail || brush.contents != contents_t::SOLID ? details : walls).push_back(brush);

    tree_t tree{.skin = Skin(brushes)};
    const cell_t world = WorldCell(tree.skin);
    const std::vector<face_t> wall_skin = Skin(walls);
    Grow(tree.root, world, wall_skin, FillerOf(walls));

    tree.sealed = may_seal && SealOutside(tree.root, world[0].polygon[0], occupants);
    if (tree.sealed) {
        // The walls' outer sides need no planes now, so a smaller tree will do.
        tree_node_t draft = std::exchange(tree.root, {});
        Grow(tree.root, world, FacingTheOpen(wall_skin, draft), [&](xyz_t at) { return LeafAt(draft, at).contents; });
        tree.skin = FacingTheOpen(std::move(tree.skin), tree.root);
    }
    NumberChambers(tree);
    Grow(tree.root, world, tree.skin, FillerOf(details));
    return tree;
}

void Sift(tree_node_t& node, const polygon_t& polygon, const std::function<void(tree_node_t&, const polygon_t&)>& visit)
{
    if (polygon.empty())
        return;
    const reach_t reach = node.IsLeaf() ? COPLANAR : Reach(polygon, node.plane);
    if (reach == COPLANAR)
        return visit(node, polygon);
    if (reach != ACROSS)
        return Sift(node.children[reach - 1], polygon, visit);
    const auto parts = Split(polygon, node.plane);
    for (int side = 0; side < 2; side++)
        Sift(node.children[side], parts[side], visit);
}

void Walk(tree_node_t& node, const std::function<void(tree_node_t&)>& visit)
{
    visit(node);
    for (tree_node_t& child : node.children)
        Walk(child, visit);
}

} // namespace assets
