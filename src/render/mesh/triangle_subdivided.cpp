// Fills a small triangle by halving it, again and again, and plotting the point where each cut meets the edge. That
// needs no division and no set-up. The whole triangle has its first corner's light.

#include "render/mesh/triangle.h"
#include "render/view.h"

namespace {

// A row and a column in the two halves of a word, so that one operation serves both.
using place_t = uint32_t;
constexpr place_t ONE_EACH = 0x10001;
constexpr place_t COLUMN_BITS = 0xFFFF;

// No field is negative, so the sum of two fits.
struct point_t {
    place_t place;
    uint32_t s, t, zi;
};

struct lit_paint_t {
    affinetridesc_t paint;
    const uint8_t* d_pcolormap; // a row of the colour map

    void LightAs(const finalvert_t& vertex) { d_pcolormap = paint.acolormap + (vertex.light & LIGHT_ROW_MASK); }
};

point_t AsPoint(const finalvert_t& vertex, int s)
{
    return {static_cast<place_t>(vertex.v << 16 | vertex.u), static_cast<uint32_t>(s), static_cast<uint32_t>(vertex.t),
            static_cast<uint32_t>(vertex.zi)};
}

// Halving moves the row's lowest bit into the column's highest, where it is dropped.
point_t Middle(const point_t& a, const point_t& b)
{
    return {(a.place + b.place) >> 1 & ~0x8000U, (a.s + b.s) >> 1, (a.t + b.t) >> 1, (a.zi + b.zi) >> 1};
}

// By more than a pixel. A difference is -1, 0 or 1 just when it lies from 0 to 3 both with 1 added and with 2.
bool AreApart(const point_t& a, const point_t& b)
{
    const place_t raised = a.place - b.place + ONE_EACH;
    return ((raised | (raised + ONE_EACH)) & ~(3 * ONE_EACH)) != 0;
}

// Whether the way from a to b leads up, or along a row to the right.
bool Leads(const point_t& a, const point_t& b)
{
    return (a.place ^ COLUMN_BITS) >= (b.place ^ COLUMN_BITS);
}

// A point may lie on the column or the row past the view.
inline void Plot(const lit_paint_t& lit, int u, int v, int s, int t, int zi)
{
    if (u >= r_refdef.vrect_right || v >= r_refdef.vrect_bottom)
        return;
    int16_t& depth = zspantable[v][u];
    if (const auto z = static_cast<int16_t>(zi >> 16); z >= depth) {
        depth = z;
        d_viewbuffer[d_scantable[v] + u] = lit.d_pcolormap[lit.paint.Texel(s, t)];
    }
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

// Two triangles share the edge from a to b, and only one of them plots its middle.
void SplitEdge(const lit_paint_t& lit, const point_t& a, const point_t& b, const point_t& c)
{
    const point_t middle = Middle(a, b);
    if (Leads(a, b))
        Plot(lit, middle.place & COLUMN_BITS, middle.place >> 16, middle.s, middle.t, middle.zi);
    D_PolysetSplitTriangle(lit, c, a, middle);
    D_PolysetSplitTriangle(lit, c, middle, b);
}

} // namespace

void D_PolysetDrawFinalVerts(const affinetridesc_t& paint, std::span<const finalvert_t> finalverts)
{
    lit_paint_t lit{paint};
    for (const finalvert_t& vertex : finalverts) {
        lit.LightAs(vertex);
        Plot(lit, vertex.u, vertex.v, vertex.s, vertex.t, vertex.zi);
    }
}

void D_PolysetDrawSubdivided(const affinetridesc_t& paint, std::span<const alias_triangle_t> triangles,
                             const finalvert_t* finalverts)
{
    lit_paint_t lit{paint};
    for (const alias_triangle_t& triangle : triangles) {
        const finalvert_t& p0 = finalverts[triangle.vertindex[0]];
        const finalvert_t& p1 = finalverts[triangle.vertindex[1]];
        const finalvert_t& p2 = finalverts[triangle.vertindex[2]];
        if (D_PolysetSignedArea(p0, p1, p2) >= 0)
            continue;
        const auto corner = [&](const finalvert_t& vertex) {
            return AsPoint(vertex, paint.ColumnFor(triangle, vertex));
        };
        lit.LightAs(p0);
        D_PolysetSplitTriangle(lit, corner(p0), corner(p1), corner(p2));
    }
}
