// The directions that a mesh's vertex can name as its normal: the corners of an icosahedron whose edges are each cut
// in four, pushed out onto the unit sphere. The mesh writer shares this header, so it includes nothing of the engine.

#pragma once

#include <array>
#include <utility>

constexpr int NUM_VERTEX_NORMALS = 162;

using vertex_normal_t = std::array<float, 3>;

namespace normal_table {

using point_t = std::array<double, 3>;
using table_t = std::array<vertex_normal_t, NUM_VERTEX_NORMALS>;

constexpr int CORNERS = 12;
constexpr int EDGE_PIECES = 4;
constexpr double GOLDEN_RATIO = 1.6180339887498949;

struct fixed_row_t {
    int index;
    point_t direction;
};

// The rows whose place the file format fixes. The others stay in the order in which they are made.
constexpr fixed_row_t FIXED_ROWS[] = {
    {0, {-0.525731, 0, 0.850651}},
    {1, {-0.442863, 0.238856, 0.864188}},
    {2, {-0.295242, 0, 0.955423}},
    {5, {0, 0, 1}},
    {32, {0, 1, 0}},
    {52, {1, 0, 0}},
    {84, {0, 0, -1}},
    {104, {0, -1, 0}},
    {143, {-1, 0, 0}},
    {161, {-0.688191, -0.587785, -0.425325}},
};

template <typename vector_t>
constexpr double Inner(const point_t& a, const vector_t& b)
{
    return a[0] * static_cast<double>(b[0]) + a[1] * static_cast<double>(b[1]) + a[2] * static_cast<double>(b[2]);
}

// The corners of three golden rectangles, one in each plane of the axes.
constexpr point_t Corner(int index)
{
    const int axis = index / 4;
    point_t corner{};
    corner[axis] = index & 1 ? 1 : -1;
    corner[(axis + 2) % 3] = index & 2 ? -GOLDEN_RATIO : GOLDEN_RATIO;
    return corner;
}

// Of a corner's eleven fellows, its five neighbours alone lie on its half of the sphere.
constexpr bool ShareEdge(int a, int b)
{
    return Inner(Corner(a), Corner(b)) > 0;
}

// The direction of the sum of the given corners: a point of the grid is the mean of four corners of one face.
constexpr vertex_normal_t Blend(const std::array<int, EDGE_PIECES>& corners)
{
    point_t sum{};
    for (const int corner : corners) {
        for (int axis = 0; axis < 3; axis++)
            sum[axis] += Corner(corner)[axis];
    }
    double length = 7; // Newton's method, from a guess that is within a sixth of every length
    for (int step = 0; step < 5; step++)
        length = (length + Inner(sum, sum) / length) / 2;
    return {static_cast<float>(sum[0] / length), static_cast<float>(sum[1] / length),
            static_cast<float>(sum[2] / length)};
}

// The 12 corners, 3 points on each of the 30 edges, and 3 inside each of the 20 faces.
constexpr table_t GridPoints()
{
    table_t table{};
    int count = 0;
    for (int a = 0; a < CORNERS; a++) {
        table[count++] = Blend({a, a, a, a});
        for (int b = a + 1; b < CORNERS; b++) {
            if (!ShareEdge(a, b))
                continue;
            table[count++] = Blend({a, a, a, b});
            table[count++] = Blend({a, a, b, b});
            table[count++] = Blend({a, b, b, b});
            for (int c = b + 1; c < CORNERS; c++) {
                if (!ShareEdge(a, c) || !ShareEdge(b, c))
                    continue;
                for (const int doubled : {a, b, c})
                    table[count++] = Blend({a, b, c, doubled});
            }
        }
    }
    return table;
}

constexpr table_t Build()
{
    constexpr double SAME_DIRECTION = 0.999; // a cosine; neighbours in the grid lie 14 degrees apart or more
    table_t table = GridPoints();
    for (const fixed_row_t& row : FIXED_ROWS) {
        int found = 0;
        while (Inner(row.direction, table[found]) < SAME_DIRECTION)
            found++;
        std::swap(table[found], table[row.index]);
    }
    return table;
}

} // namespace normal_table

inline constexpr std::array<vertex_normal_t, NUM_VERTEX_NORMALS> r_avertexnormals = normal_table::Build();
