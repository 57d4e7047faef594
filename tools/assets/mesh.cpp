/*
 * Writes a skinned, animated mesh as the bytes of a model file. Mesh settles on one grid, the
 * caller's or FinestGrid's, and hands it to the header and to every frame, since a position is
 * stored as one byte per axis and means nothing without that grid. Skins, texels, triangles and
 * frames follow the header in that order. A frame that brings no normals gets them from the
 * triangles around each vertex.
 */
#include "assets/mesh.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "model/normals.h"

namespace assets {

namespace {

constexpr int VERSION = 6;
constexpr int ON_SEAM = 0x20;
constexpr size_t NAME_BYTES = 16;
constexpr double GRID_STEPS = 255;

bounds_t Bounds(std::span<const mesh_frame_t> frames, bounds_t box = {})
{
    for (const mesh_frame_t& frame : frames)
        for (const xyz_t& point : frame.points)
            box.Add(point);
    return box;
}

mesh_grid_t FinestGrid(const mesh_t& mesh)
{
    bounds_t box;
    for (const auto& group : mesh.frames)
        box = Bounds(group.members, box);

    mesh_grid_t grid{{1, 1, 1}, {}};
    for (int axis = 0; axis < 3; axis++) {
        if (box.maxs[axis] >= box.mins[axis])
            grid.translate[axis] = box.mins[axis];
        // A flat axis keeps a scale of 1, since PutVertex divides by it. From -10 to 41 the scale
        // is 51 / 255 = 0.2, so byte 255 gives 41 again.
        if (box.maxs[axis] > box.mins[axis])
            grid.scale[axis] = (box.maxs[axis] - box.mins[axis]) / GRID_STEPS;
    }
    return grid;
}

// The distance to the grid's furthest corner.
double Radius(const mesh_grid_t& grid)
{
    xyz_t corner;
    // The end further from the origin counts: of -10 and 41, it is 41.
    for (int axis = 0; axis < 3; axis++)
        corner[axis] = std::max(-grid.translate[axis], grid.translate[axis] + grid.scale[axis] * GRID_STEPS);
    return Length(corner);
}

// Points outward, and is as long as the triangle is large. A triangle with a bad index, as tests make, has none.
xyz_t AreaVector(const mesh_triangle_t& triangle, const mesh_frame_t& frame)
{
    // As a size_t a negative index becomes huge, so this one test catches it too.
    if (std::ranges::any_of(triangle.vertexes, [&](size_t index) { return index >= frame.points.size(); }))
        return {};
    const xyz_t a = frame.points[triangle.vertexes[0]];
    const xyz_t b = frame.points[triangle.vertexes[1]];
    const xyz_t c = frame.points[triangle.vertexes[2]];
    // The corners run clockwise, so c comes before b to make the product point outward. Half of
    // it, because its length is the area of a parallelogram.
    return Cross(c - a, b - a) * 0.5;
}

// Measures the first frame only. A triangle with a bad index adds no area but still counts in the
// mean.
double MeanTriangleArea(const mesh_t& mesh)
{
    if (mesh.triangles.empty() || mesh.frames.empty() || mesh.frames[0].members.empty())
        return 0;
    double total = 0;
    for (const mesh_triangle_t& triangle : mesh.triangles)
        total += Length(AreaVector(triangle, mesh.frames[0].members[0]));
    return total / std::ssize(mesh.triangles);
}

int NearestNormal(xyz_t direction)
{
    // The direction's length scales every product alike, so it need not be a unit vector. A zero
    // direction ties everywhere and gets normal 0.
    const auto agreement = [&](const auto& normal) { return Dot(direction, {normal[0], normal[1], normal[2]}); };
    return std::ranges::max_element(r_avertexnormals, {}, agreement) - std::begin(r_avertexnormals);
}

// Each vertex gets the mean direction of the triangles around it, weighted by their areas.
std::vector<int> VertexNormals(const mesh_t& mesh, const mesh_frame_t& frame)
{
    std::vector<xyz_t> sums(frame.points.size());
    for (const mesh_triangle_t& triangle : mesh.triangles) {
        const xyz_t area = AreaVector(triangle, frame);
        // This also skips triangles with a bad index, which would otherwise write outside `sums`
        // below.
        if (Length(area) == 0)
            continue;
        for (const int vertex : triangle.vertexes)
            sums[vertex] = sums[vertex] + area;
    }
    std::vector<int> normals(sums.size());
    std::ranges::transform(sums, normals.begin(), NearestNormal);
    return normals;
}

void PutVertex(bytes_t& out, const mesh_grid_t& grid, xyz_t point, int normal)
{
    for (int axis = 0; axis < 3; axis++) {
        // With scale 0.2 and translate -10, a point at 0 becomes byte 50. One at 50 would need 300
        // steps and is held at 255, which matters when the caller's grid is too small.
        const double steps = std::round((point[axis] - grid.translate[axis]) / grid.scale[axis]);
        PutU8(out, steps > 0 ? static_cast<int>(std::min(steps, GRID_STEPS)) : 0);
    }
    PutU8(out, normal);
}

bytes_t PackedBounds(const mesh_grid_t& grid, std::span<const mesh_frame_t> frames)
{
    // The corners go through the same rounding as the points, so no packed point falls outside its
    // packed box.
    const bounds_t box = Bounds(frames);
    bytes_t out;
    PutVertex(out, grid, box.mins, 0);
    PutVertex(out, grid, box.maxs, 0);
    return out;
}

void PutFrame(bytes_t& out, const mesh_t& mesh, const mesh_grid_t& grid, const mesh_frame_t& frame)
{
    PutBytes(out, PackedBounds(grid, {&frame, 1}));
    PutName(out, frame.name, NAME_BYTES);
    const std::vector<int> normals = frame.normals.empty() ? VertexNormals(mesh, frame) : frame.normals;
    // Normals that the caller gives must number at least as many as the points, or at() throws.
    for (size_t i = 0; i < frame.points.size(); i++)
        PutVertex(out, grid, frame.points[i], normals.at(i));
}

void PutPoint(bytes_t& out, xyz_t point)
{
    for (int axis = 0; axis < 3; axis++)
        PutF32(out, point[axis]);
}

bytes_t Header(const mesh_t& mesh, const mesh_grid_t& grid)
{
    // The header has room for one size, so the first image speaks for all skins.
    const image_t skin = mesh.skins.empty() || mesh.skins[0].members.empty() ? image_t{4, 4} : mesh.skins[0].members[0];
    bytes_t out = ToBytes("YMPO");
    PutI32(out, VERSION);
    PutPoint(out, grid.scale);
    PutPoint(out, grid.translate);
    PutF32(out, Radius(grid));
    PutPoint(out, {}); // the eye
    PutI32(out, std::ssize(mesh.skins));
    PutI32(out, skin.width);
    PutI32(out, skin.height);
    // A frame's points have no count of their own: each frame must have as many as there are
    // texels.
    PutI32(out, std::ssize(mesh.texels));
    PutI32(out, std::ssize(mesh.triangles));
    PutI32(out, std::ssize(mesh.frames));
    PutI32(out, mesh.frame_sync);
    PutI32(out, mesh.flags);
    // The mean is worked out even when a size is given, so it has to cope with a mesh that has no
    // triangles or frames.
    PutF32(out, mesh.size.value_or(MeanTriangleArea(mesh)));
    return out;
}

} // namespace

bytes_t Mesh(const mesh_t& mesh)
{
    const mesh_grid_t grid = mesh.grid.value_or(FinestGrid(mesh));
    bytes_t out = Header(mesh, grid);

    for (const auto& group : mesh.skins)
        PutGroup(out, group, [&](const image_t& skin) { PutBytes(out, skin.pixels); });
    for (const mesh_texel_t& texel : mesh.texels) {
        PutI32(out, texel.on_seam ? ON_SEAM : 0);
        PutI32(out, texel.s);
        PutI32(out, texel.t);
    }
    for (const mesh_triangle_t& triangle : mesh.triangles) {
        PutI32(out, triangle.faces_front ? 1 : 0);
        for (const int vertex : triangle.vertexes)
            PutI32(out, vertex);
    }
    for (const auto& group : mesh.frames) {
        const auto put_frame = [&](const mesh_frame_t& frame) { PutFrame(out, mesh, grid, frame); };
        PutGroup(out, group, put_frame, PackedBounds(grid, group.members));
    }
    return out;
}

} // namespace assets
