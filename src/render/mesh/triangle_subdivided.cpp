// Fills a small triangle by halving it, again and again, and plotting the point where each cut meets the edge. That
// needs no division and no set-up. The whole triangle has its first corner's light.

#include "render/mesh/triangle.h"
#include "render/view.h"

namespace {

struct point_t {
    int u, v;
    int s, t, zi;
};

struct lit_paint_t {
    const affinetridesc_t& paint;
    const uint8_t* colors; // a row of the colour map
};

point_t AsPoint(const finalvert_t& vertex)
{
    return {vertex.u, vertex.v, vertex.s, vertex.t, vertex.zi};
}

lit_paint_t LitAs(const finalvert_t& vertex, const affinetridesc_t& paint)
{
    return {paint, paint.colormap + (vertex.light & LIGHT_ROW_MASK)};
}

// A point may lie on the column or the row past the view.
inline void Plot(const lit_paint_t& lit, const point_t& point)
{
    if (point.u >= r_refdef.vrect_right || point.v >= r_refdef.vrect_bottom)
        return;
    int16_t& depth = zspantable[point.v][point.u];
    if (const int z = point.zi >> 16; z >= depth) {
        depth = static_cast<int16_t>(z);
        const uint8_t texel = lit.paint.Texel(lit.paint.TexelOffset(point.s, point.t));
        d_viewbuffer[d_scantable[point.v] + point.u] = lit.colors[texel];
    }
}

// No field is negative, so the sum of two fits 32 bits without a sign.
int Mean(int a, int b)
{
    return static_cast<int>((static_cast<uint32_t>(a) + static_cast<uint32_t>(b)) >> 1);
}

bool AreApart(const point_t& a, const point_t& b)
{
    return static_cast<unsigned>(a.u - b.u + 1) > 2 || static_cast<unsigned>(a.v - b.v + 1) > 2;
}

void SplitEdge(const lit_paint_t& lit, const point_t& a, const point_t& b, const point_t& c);

// Halves the first edge that is longer than a pixel, if there is one.
inline void D_PolysetSplitTriangle(const lit_paint_t& lit, const point_t& a, const point_t& b, const point_t& c)
{
    if (AreApart(a, b))
        SplitEdge(lit, a, b, c);
    else if (AreApart(b, c))
        SplitEdge(lit, b, c, a);
    else if (AreApart(c, a))
        SplitEdge(lit, c, a, b);
}

// Two triangles share the edge from a to b. The one for which it runs up or to the right plots its middle.
void SplitEdge(const lit_paint_t& lit, const point_t& a, const point_t& b, const point_t& c)
{
    const point_t middle{Mean(a.u, b.u), Mean(a.v, b.v), Mean(a.s, b.s), Mean(a.t, b.t), Mean(a.zi, b.zi)};
    if (a.v > b.v || (a.v == b.v && b.u >= a.u))
        Plot(lit, middle);
    D_PolysetSplitTriangle(lit, c, a, middle);
    D_PolysetSplitTriangle(lit, c, middle, b);
}

} // namespace

void D_PolysetDrawFinalVerts(const affinetridesc_t& paint, std::span<const finalvert_t> finalverts)
{
    for (const finalvert_t& vertex : finalverts)
        Plot(LitAs(vertex, paint), AsPoint(vertex));
}

void D_PolysetDrawSubdivided(const affinetridesc_t& paint, std::span<const alias_triangle_t> triangles,
                             const finalvert_t* finalverts)
{
    for (const alias_triangle_t& triangle : triangles) {
        const finalvert_t& p0 = finalverts[triangle.vertindex[0]];
        const finalvert_t& p1 = finalverts[triangle.vertindex[1]];
        const finalvert_t& p2 = finalverts[triangle.vertindex[2]];
        const auto corner = [&](const finalvert_t& vertex) { return AsPoint(paint.OnSideOf(triangle, vertex)); };
        if (D_PolysetSignedArea(p0, p1, p2) < 0)
            D_PolysetSplitTriangle(LitAs(p0, paint), corner(p0), corner(p1), corner(p2));
    }
}
