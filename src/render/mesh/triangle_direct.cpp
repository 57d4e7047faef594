// Fills a triangle row by row. The left edge says where each row starts, and what the skin, the light and the depth
// are there; the right edge ends it. A pixel on the right or bottom edge is left to the neighbouring triangle. All
// dividing is done before the rows begin.

#include <array>

#include "core/division.h"
#include "render/mesh/triangle.h"
#include "render/view.h"

namespace {

using corners_t = std::array<finalvert_t, 3>;

// One side of a triangle: one edge or two, as corner numbers from the top down.
struct side_t {
    int edges;
    int corners[3];
};

struct edge_order_t {
    side_t left, right;
};

constexpr edge_order_t d_edge_order_table[] = {
    {{1, {0, 2}}, {2, {0, 1, 2}}}, // from the top: corners 0, 1, 2
    {{2, {1, 0, 2}}, {1, {1, 2}}}, // 1, 0, 2
    {{1, {0, 2}}, {1, {1, 2}}},    // 0 and 1 level, then 2
    {{1, {1, 0}}, {2, {1, 2, 0}}}, // 1, 2, 0
    {{2, {0, 2, 1}}, {1, {0, 1}}}, // 0, 2, 1
    {{1, {2, 1}}, {1, {2, 0}}},    // 2, then 0 and 1 level
    {{1, {2, 1}}, {2, {2, 0, 1}}}, // 2, 0, 1
    {{2, {2, 1, 0}}, {1, {2, 0}}}, // 2, 1, 0
    {{1, {1, 0}}, {1, {1, 2}}},    // 1, then 0 and 2 level
    {{1, {2, 1}}, {1, {0, 1}}},    // 0 and 2 level, then 1
    {{1, {1, 0}}, {1, {2, 0}}},    // 1 and 2 level, then 0
    {{1, {0, 2}}, {1, {0, 1}}},    // 0, then 1 and 2 level
};

const edge_order_t& D_PolysetPickEdgeTable(const corners_t& p)
{
    const bool p0_below_p1 = p[0].v > p[1].v;
    if (p[0].v == p[1].v)
        return d_edge_order_table[p[0].v < p[2].v ? 2 : 5];
    if (p[0].v == p[2].v)
        return d_edge_order_table[p0_below_p1 ? 8 : 9];
    if (p[1].v == p[2].v)
        return d_edge_order_table[p0_below_p1 ? 10 : 11];
    return d_edge_order_table[(p0_below_p1 ? 1 : 0) + (p[0].v > p[2].v ? 2 : 0) + (p[1].v > p[2].v ? 4 : 0)];
}

// The values at a pixel, or how they change from one pixel to another.
struct sample_t {
    int s, t, light, zi;

    void operator+=(const sample_t& step)
    {
        s += step.s;
        t += step.t;
        light += step.light;
        zi += step.zi;
    }
};

// The target divides 64-bit numbers slowly, and most numerators fit 32 bits. A sliver's quotient may not: it wraps,
// and so do the sums that it goes into.
int Quotient(int64_t numerator, int denominator)
{
    if (numerator > INT32_MIN && numerator <= INT32_MAX)
        return static_cast<int>(numerator) / denominator;
    return static_cast<int>(numerator / denominator);
}

// `d0` and `d1` are how far corners 0 and 1 lie from corner 2, across the direction of the slopes.
[[gnu::always_inline]] inline sample_t Slopes(const corners_t& p, int d0, int d1, int denominator)
{
    const auto numerator = [&](int finalvert_t::*field) {
        return int64_t{p[1].*field - p[2].*field} * d0 - int64_t{p[0].*field - p[2].*field} * d1;
    };
    const int light = static_cast<int>(numerator(&finalvert_t::light)); // fits: light has 14 bits, a side 11
    return {
        .s = Quotient(numerator(&finalvert_t::s), denominator),
        .t = Quotient(numerator(&finalvert_t::t), denominator),
        .light = light / denominator + (light % denominator != 0 ? 1 : 0), // errs toward the dark
        .zi = Quotient(numerator(&finalvert_t::zi), denominator),
    };
}

// The floor of du / dv, and what it leaves, for the short edges that most triangles have.
constexpr int TABLE_MIN_DU = -15;
constexpr int TABLE_MAX = 16;
constexpr auto d_floordiv_table = [] {
    std::array<std::array<division_t, TABLE_MAX + 1>, TABLE_MAX - TABLE_MIN_DU + 1> table{};
    for (int du = TABLE_MIN_DU; du <= TABLE_MAX; du++) {
        for (int dv = 1; dv <= TABLE_MAX; dv++) {
            const int remainder = (du % dv + dv) % dv;
            table[du - TABLE_MIN_DU][dv] = {(du - remainder) / dv, remainder};
        }
    }
    return table;
}();

// Follows an edge down the rows, keeping to the first pixel that is not left of it.
struct edge_walk_t {
    int u;
    int ubasestep;
    int erroradjustup, erroradjustdown;
    int errorterm = -1;

    // True when the step was one column more than ubasestep.
    bool NextRow()
    {
        u += ubasestep;
        errorterm += erroradjustup;
        if (errorterm < 0)
            return false;
        u++;
        errorterm -= erroradjustdown;
        return true;
    }
};

inline edge_walk_t D_PolysetSetupEdgeStep(const finalvert_t& top, const finalvert_t& bottom)
{
    const int du = bottom.u - top.u;
    const int dv = bottom.v - top.v;
    const bool in_table = du >= TABLE_MIN_DU && du <= TABLE_MAX && dv <= TABLE_MAX;
    const division_t slope = in_table ? d_floordiv_table[du - TABLE_MIN_DU][dv] : FloorDivMod(du, dv);
    return {top.u, slope.quotient, slope.remainder, dv};
}

// A triangle being filled.
struct raster_t {
    affinetridesc_t paint;
    int v; // the next row
    edge_walk_t left, right;
    sample_t start;         // at the row's first pixel
    sample_t stepx, stepy;  // to the next pixel of a row, and of a column
    sample_t left_steps[2]; // to the next row's first pixel: ubasestep columns across, or one more
};

// `d_xdenom` is twice the triangle's area, negated. A triangle of one row never steps down.
void D_PolysetSetupGradients(raster_t& raster, const corners_t& p, int d_xdenom, int height)
{
    raster.stepx = Slopes(p, p[0].v - p[2].v, p[1].v - p[2].v, d_xdenom);
    raster.stepy = height > 1 ? Slopes(p, p[0].u - p[2].u, p[1].u - p[2].u, -d_xdenom) : sample_t{};
}

inline void StartLeftEdge(raster_t& raster, const finalvert_t& top, const finalvert_t& bottom)
{
    raster.left = D_PolysetSetupEdgeStep(top, bottom);
    raster.start = {top.s, top.t, top.light, top.zi};

    const int columns = raster.left.ubasestep;
    sample_t across = raster.stepx;
    if (columns < 0)
        across.light--; // errs toward the dark when going left, too
    sample_t step = raster.stepy;
    step += {across.s * columns, across.t * columns, across.light * columns, across.zi * columns};
    raster.left_steps[0] = step;
    step += across;
    raster.left_steps[1] = step;
}

inline void D_PolysetWalkLeftEdge(raster_t& raster)
{
    raster.start += raster.left_steps[raster.left.NextRow() ? 1 : 0];
}

// Rounded steps can carry the light a little past either end of the colour map.
unsigned LightRow(int light)
{
    if (static_cast<unsigned>(light) >= COLORMAP_BYTES) [[unlikely]]
        light = light < 0 ? 0 : COLORMAP_BYTES - 1;
    return light & LIGHT_ROW_MASK;
}

// Fills the rows before `end_row`. Neither edge turns a corner on the way.
[[gnu::noinline]] void D_PolysetDrawTriSpans(raster_t& raster, int end_row)
{
    const affinetridesc_t& paint = raster.paint;
    for (; raster.v < end_row; raster.v++) {
        const ptrdiff_t end = raster.right.u;
        if (ptrdiff_t i = raster.left.u - end; i < 0) { // counts up to the row's end
            uint8_t* const pixels = d_viewbuffer + d_scantable[raster.v] + end;
            int16_t* const depths = zspantable[raster.v] + end;
            for (sample_t at = raster.start; i != 0; i++, at += raster.stepx) {
                const auto z = static_cast<int16_t>(at.zi >> 16);
                if (z < depths[i])
                    continue;
                depths[i] = z;
                pixels[i] = paint.acolormap[LightRow(at.light) + paint.Texel(at.s, at.t)];
            }
        }
        D_PolysetWalkLeftEdge(raster);
        raster.right.NextRow();
    }
}

[[gnu::noinline]] void D_PolysetRasterizeTriangle(raster_t& raster, const corners_t& p, int d_xdenom)
{
    constexpr int WHOLE_TEXELS = ~0xFFFF; // the second left edge starts at the corner of its texel
    const auto& [left, right] = D_PolysetPickEdgeTable(p);
    const finalvert_t& left_top = p[left.corners[0]];
    const finalvert_t& right_top = p[right.corners[0]];
    const finalvert_t& left_next = p[left.corners[1]];
    const finalvert_t& right_next = p[right.corners[1]];
    const finalvert_t& bottom = p[left.corners[left.edges]];
    const int height = bottom.v - left_top.v;
    if (height == 1 && &left_top == &right_top) // its only row is the tip, which has no pixel
        return;

    raster.v = left_top.v;
    D_PolysetSetupGradients(raster, p, d_xdenom, height);
    StartLeftEdge(raster, left_top, left_next);
    raster.right = D_PolysetSetupEdgeStep(right_top, right_next);

    if (left.edges == 2) {
        D_PolysetDrawTriSpans(raster, left_next.v);
        StartLeftEdge(raster, left_next, bottom);
        raster.start.s &= WHOLE_TEXELS;
        raster.start.t &= WHOLE_TEXELS;
    } else if (right.edges == 2) {
        D_PolysetDrawTriSpans(raster, right_next.v);
        raster.right = D_PolysetSetupEdgeStep(right_next, bottom);
    }
    D_PolysetDrawTriSpans(raster, bottom.v);
}

} // namespace

void D_PolysetDrawDirect(const affinetridesc_t& paint, std::span<const alias_triangle_t> triangles,
                         const finalvert_t* finalverts)
{
    raster_t raster;
    raster.paint = paint;
    for (const alias_triangle_t& triangle : triangles) {
        const finalvert_t& p0 = finalverts[triangle.vertindex[0]];
        const finalvert_t& p1 = finalverts[triangle.vertindex[1]];
        const finalvert_t& p2 = finalverts[triangle.vertindex[2]];
        if (const int d_xdenom = D_PolysetSignedArea(p0, p1, p2); d_xdenom < 0) {
            corners_t p{p0, p1, p2};
            for (finalvert_t& corner : p)
                corner.s = paint.ColumnFor(triangle, corner);
            D_PolysetRasterizeTriangle(raster, p, d_xdenom);
        }
    }
}
