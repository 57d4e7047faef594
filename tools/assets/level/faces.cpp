// Turns the brushes' skin into the faces that the engine draws.

#include "assets/level/faces.h"

namespace assets {
namespace {

constexpr int MAX_EXTENT = 256;      // texels
constexpr double TEXEL_SLACK = 0.25; // more than the engine's single-precision sums can be off
constexpr double WELD_GRID = 256;    // corners that round to the same 1/256 of a unit are one
constexpr double FINE_GRID = 65536;  // rounding to this removes the noise that cutting leaves
constexpr double ON_EDGE = 0.005;    // allows for the rounding of corners

using corner_table_t = std::map<std::array<double, 3>, xyz_t>; // by place on the welding grid

bool Absorb(face_t& face, const face_t& other)
{
    if (Dot(face.plane.normal, other.plane.normal) < 0 || *face.mapping != *other.mapping)
        return false;
    polygon_t joined = Join(face.polygon, other.polygon, face.plane.normal);
    if (joined.empty())
        return false;
    face.polygon = std::move(joined);
    return true;
}

std::vector<face_t> Merged(const std::vector<face_t>& faces)
{
    std::vector<face_t> merged;
    for (face_t face : faces) {
        while (std::erase_if(merged, [&](const face_t& other) { return Absorb(face, other); }) > 0)
            continue;
        merged.push_back(std::move(face));
    }
    return merged;
}

// Cuts along the light samples' grid until no piece spans more than MAX_EXTENT.
void CutToExtents(const face_t& face, std::vector<face_t>& out)
{
    for (int axis = 0; axis < 2; axis++) {
        const xyz_t along = face.mapping->axes[axis];
        const double offset = face.mapping->offsets[axis];
        const auto texel = [&](xyz_t corner) { return Dot(corner, along) + offset; };
        const auto [low, high] = std::ranges::minmax(face.polygon, {}, texel);
        const double start = std::floor((texel(low) - TEXEL_SLACK) / TEXELS_PER_SAMPLE) * TEXELS_PER_SAMPLE;
        if (texel(high) + TEXEL_SLACK <= start + MAX_EXTENT)
            continue;
        const double cut = start + MAX_EXTENT - TEXELS_PER_SAMPLE;
        for (const polygon_t& part : Split(face.polygon, {Unit(along), (cut - offset) / Length(along)}))
            CutToExtents({face.mapping, face.plane, part}, out);
        return;
    }
    out.push_back(face);
}

// Moves each corner onto the first that was seen at its place, and drops those that then repeat.
void Weld(polygon_t& polygon, corner_table_t& corners)
{
    for (xyz_t& corner : polygon) {
        std::array<double, 3> place{};
        for (int axis = 0; axis < 3; axis++) {
            place[axis] = std::round(corner[axis] * WELD_GRID);
            corner[axis] = static_cast<float>(std::round(corner[axis] * FINE_GRID) / FINE_GRID + 0.0); // never -0
        }
        corner = corners.emplace(place, corner).first->second;
    }
    polygon.erase(std::unique(polygon.begin(), polygon.end()), polygon.end());
    if (polygon.front() == polygon.back())
        polygon.pop_back();
}

// Adds to the outline every known corner that lies on one of its edges.
polygon_t WithNeighboursCorners(const polygon_t& polygon, const corner_table_t& corners)
{
    const bounds_t bounds = Bounds(polygon).Grown(2 * ON_EDGE);
    std::vector<xyz_t> nearby;
    const auto last = corners.upper_bound({bounds.maxs.x * WELD_GRID});
    for (auto entry = corners.lower_bound({bounds.mins.x * WELD_GRID}); entry != last; ++entry)
        if (const xyz_t corner = entry->second;
            bounds.Touches({corner, corner}) && std::ranges::find(polygon, corner) == polygon.end())
            nearby.push_back(corner);

    polygon_t outline;
    for (size_t i = 0; i < polygon.size(); i++) {
        const xyz_t edge = polygon[(i + 1) % polygon.size()] - polygon[i];
        std::map<double, xyz_t> stops{{0, polygon[i]}};
        for (const xyz_t& corner : nearby) {
            const double share = Dot(corner - polygon[i], edge) / Dot(edge, edge);
            if (share > 0 && share < 1 && Length(polygon[i] + edge * share - corner) < ON_EDGE)
                stops.emplace(share, corner);
        }
        for (const auto& [share, corner] : stops)
            outline.push_back(corner);
    }
    return outline;
}

bool HasTexture(const level_t& level, const face_t& face, std::string_view prefix)
{
    return face.mapping->texture.starts_with(prefix) && level.textures.contains(face.mapping->texture);
}

} // namespace

bool IsSky(const level_t& level, const face_t& face)
{
    return HasTexture(level, face, "sky");
}

bool IsLiquid(const level_t& level, const face_t& face)
{
    return HasTexture(level, face, "*");
}

void PlaceFaces(tree_t& tree, const level_t& level)
{
    for (const face_t& face : tree.skin)
        Sift(tree.root, face.polygon, [&](tree_node_t& node, const polygon_t& piece) {
            if (!node.IsLeaf())
                node.faces.push_back({face.mapping, face.plane, piece});
        });

    corner_table_t corners;
    Walk(tree.root, [&](tree_node_t& node) {
        std::vector<face_t> faces;
        for (const face_t& face : Merged(node.faces)) {
            if (IsSky(level, face) || IsLiquid(level, face))
                faces.push_back(face);
            else
                CutToExtents(face, faces);
        }
        for (face_t& face : faces)
            Weld(face.polygon, corners);
        std::erase_if(faces, [](const face_t& face) { return face.polygon.size() < 3; });
        node.faces = std::move(faces);
    });
    Walk(tree.root, [&](tree_node_t& node) {
        for (face_t& face : node.faces)
            face.polygon = WithNeighboursCorners(face.polygon, corners);
    });
}

} // namespace assets
