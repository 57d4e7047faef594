// Fills a triangle row by row. The left edge is walked first, noting where each row starts and what the skin, the
// light and the depth are there; the right edge then ends the rows. A pixel on the right or bottom edge is left to the
// neighbouring triangle. Once the slopes are known, all is done by adding.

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

// How the corners' values change from one pixel to the next: along a row, or down a column.
struct slopes_t {
    int s, t, light, zi;
};

struct gradients_t {
    slopes_t x, y;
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
slopes_t Slopes(const corners_t& p, int d0, int d1, int denominator)
{
    const auto numerator = [&](int finalvert_t::*field) {
        return int64_t{p[1].*field - p[2].*field} * d0 - int64_t{p[0].*field - p[2].*field} * d1;
    };
    const int light = static_cast<int>(numerator(&finalvert_t::light)); // 14 bits times 11
    return {
        .s = Quotient(numerator(&finalvert_t::s), denominator),
        .t = Quotient(numerator(&finalvert_t::t), denominator),
        .light = light / denominator + (light % denominator != 0 ? 1 : 0), // errs toward the dark
        .zi = Quotient(numerator(&finalvert_t::zi), denominator),
    };
}

gradients_t D_PolysetSetupGradients(const corners_t& p, int area)
{
    return {Slopes(p, p[0].v - p[2].v, p[1].v - p[2].v, area), Slopes(p, p[0].u - p[2].u, p[1].u - p[2].u, -area)};
}

// The values at a pixel, or the step from one pixel to another. The fractions of s and t fill their words, so that a
// whole texel shows as a carry.
struct sample_t {
    int texel;
    uint32_t sfrac, tfrac;
    int light, zi;

    void Advance(const sample_t& step, int skinwidth)
    {
        sfrac += step.sfrac;
        texel += step.texel + (sfrac < step.sfrac ? 1 : 0);
        tfrac += step.tfrac;
        if (tfrac < step.tfrac)
            texel += skinwidth;
        light += step.light;
        zi += step.zi;
    }
};

sample_t MakeSample(const affinetridesc_t& paint, int s, int t, int light, int zi)
{
    return {paint.TexelOffset(s, t), static_cast<uint32_t>(s) << 16, static_cast<uint32_t>(t) << 16, light, zi};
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

edge_walk_t D_PolysetSetupEdgeStep(const finalvert_t& top, const finalvert_t& bottom)
{
    const int du = bottom.u - top.u;
    const int dv = bottom.v - top.v;
    const bool in_table = du >= TABLE_MIN_DU && du <= TABLE_MAX && dv <= TABLE_MAX;
    const division_t slope = in_table ? d_floordiv_table[du - TABLE_MIN_DU][dv] : FloorDivMod(du, dv);
    return {top.u, slope.quotient, slope.remainder, dv};
}

// Where a row starts.
struct spanpackage_t {
    int u;
    sample_t sample;
};

struct left_edge_t {
    edge_walk_t walk;
    sample_t sample;
    sample_t base_step, extra_step;
};

left_edge_t SetupLeftEdge(const affinetridesc_t& paint, const gradients_t& g, const finalvert_t& top,
                          const finalvert_t& bottom)
{
    const edge_walk_t walk = D_PolysetSetupEdgeStep(top, bottom);
    const int lstepx = walk.ubasestep < 0 ? g.x.light - 1 : g.x.light; // toward the dark when going left, too
    const auto row_step = [&](int columns) {
        return MakeSample(paint, g.y.s + g.x.s * columns, g.y.t + g.x.t * columns, g.y.light + lstepx * columns,
                          g.y.zi + g.x.zi * columns);
    };
    return {walk, MakeSample(paint, top.s, top.t, top.light, top.zi), row_step(walk.ubasestep),
            row_step(walk.ubasestep + 1)};
}

[[gnu::noinline]] void D_PolysetWalkLeftEdge(left_edge_t edge, int skinwidth, std::span<spanpackage_t> rows)
{
    for (spanpackage_t& row : rows) {
        row = {edge.walk.u, edge.sample};
        edge.sample.Advance(edge.walk.NextRow() ? edge.extra_step : edge.base_step, skinwidth);
    }
}

// Rounded steps can carry the light a little past either end of the colour map.
int LightRow(int light)
{
    if (static_cast<unsigned>(light) >= COLORMAP_BYTES) [[unlikely]]
        light = light < 0 ? 0 : COLORMAP_BYTES - 1;
    return light & LIGHT_ROW_MASK;
}

// `paint` and `step` are copies, since a write to a pixel could, for all the compiler knows, change the originals.
[[gnu::noinline]] void D_PolysetDrawTriSpans(const affinetridesc_t paint, const sample_t step, edge_walk_t right, int v,
                                             std::span<const spanpackage_t> rows)
{
    for (const spanpackage_t& row : rows) {
        uint8_t* const pixels = d_viewbuffer + d_scantable[v];
        int16_t* const depths = zspantable[v];
        sample_t at = row.sample;
        for (ptrdiff_t u = row.u; u < right.u; u++) {
            if (const int z = at.zi >> 16; z >= depths[u]) {
                depths[u] = static_cast<int16_t>(z);
                pixels[u] = paint.colormap[LightRow(at.light) + paint.Texel(at.texel)];
            }
            at.Advance(step, paint.skinwidth);
        }
        right.NextRow();
        v++;
    }
}

void D_PolysetRasterizeTriangle(const affinetridesc_t& paint, const corners_t& p, int area)
{
    spanpackage_t a_spans[MAX_FRAME_HEIGHT]; // by row of the frame
    const auto rows = [&](const finalvert_t& top, const finalvert_t& bottom) {
        return std::span{a_spans + top.v, a_spans + bottom.v};
    };
    const auto& [left, right] = D_PolysetPickEdgeTable(p);
    const gradients_t gradients = D_PolysetSetupGradients(p, area);

    for (int i = 0; i < left.edges; i++) {
        const finalvert_t& top = p[left.corners[i]];
        const finalvert_t& bottom = p[left.corners[i + 1]];
        left_edge_t edge = SetupLeftEdge(paint, gradients, top, bottom);
        if (i > 0)
            edge.sample.sfrac = edge.sample.tfrac = 0;
        D_PolysetWalkLeftEdge(edge, paint.skinwidth, rows(top, bottom));
    }

    const sample_t step = MakeSample(paint, gradients.x.s, gradients.x.t, gradients.x.light, gradients.x.zi);
    for (int i = 0; i < right.edges; i++) {
        const finalvert_t& top = p[right.corners[i]];
        const finalvert_t& bottom = p[right.corners[i + 1]];
        D_PolysetDrawTriSpans(paint, step, D_PolysetSetupEdgeStep(top, bottom), top.v, rows(top, bottom));
    }
}

} // namespace

void D_PolysetDrawDirect(const affinetridesc_t& paint, std::span<const alias_triangle_t> triangles,
                         const finalvert_t* finalverts)
{
    for (const alias_triangle_t& triangle : triangles) {
        const finalvert_t& p0 = finalverts[triangle.vertindex[0]];
        const finalvert_t& p1 = finalverts[triangle.vertindex[1]];
        const finalvert_t& p2 = finalverts[triangle.vertindex[2]];
        if (const int area = D_PolysetSignedArea(p0, p1, p2); area < 0) {
            const corners_t p{paint.OnSideOf(triangle, p0), paint.OnSideOf(triangle, p1), paint.OnSideOf(triangle, p2)};
            D_PolysetRasterizeTriangle(paint, p, area);
        }
    }
}
