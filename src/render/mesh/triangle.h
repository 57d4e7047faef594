// The two ways to fill a mesh's triangles, both in integers and against the z-buffer. The skin is mapped without
// perspective. Every vertex must lie in the view's rectangle, of which the column and the row past the end count as
// part.

#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "model/mesh.h"

struct finalvert_t {
    int u, v;  // column and row
    int s, t;  // on the skin, 16.16
    int light; // bits 8 to 13 are a row of the colour map; 0 is the brightest
    int zi;    // the z-buffer's value, 16.16
    int flags; // ALIAS_ON_SEAM, and the clipper's bits
};

enum drawtype_t { DRAW_DIRECT, DRAW_SUBDIVIDED };

// What a mesh's triangles are painted with, and how.
struct affinetridesc_t {
    const uint8_t* skin;
    int skinwidth;
    int skinsize;     // in texels
    int seamfixupX16; // half the skin's width, 16.16
    const uint8_t* acolormap;
    drawtype_t drawtype;

    // Rounded steps and the seam can carry a place off the skin. That is nearly always by one row.
    uint8_t Texel(int s, int t) const
    {
        int offset = (s >> 16) + (t >> 16) * skinwidth;
        if (static_cast<unsigned>(offset) >= static_cast<unsigned>(skinsize)) [[unlikely]]
            offset = std::clamp(offset < 0 ? offset + skinwidth : offset - skinwidth, 0, skinsize - 1);
        return skin[static_cast<unsigned>(offset)];
    }

    // A vertex's s. One on the seam serves both halves of the skin, and its triangle says which.
    int ColumnFor(const alias_triangle_t& triangle, const finalvert_t& vertex) const
    {
        return !triangle.facesfront && (vertex.flags & ALIAS_ON_SEAM) ? vertex.s + seamfixupX16 : vertex.s;
    }
};

constexpr int LIGHT_ROW_MASK = 0xFF00;

// Twice the triangle's area. It is negative when the corners run clockwise on the screen, and only then is it drawn.
inline int D_PolysetSignedArea(const finalvert_t& p0, const finalvert_t& p1, const finalvert_t& p2)
{
    return (p0.u - p2.u) * (p0.v - p1.v) - (p0.u - p1.u) * (p0.v - p2.v);
}

// Exactly, with the light blended from corner to corner.
void D_PolysetDrawDirect(const affinetridesc_t& paint, std::span<const alias_triangle_t> triangles,
                         const finalvert_t* finalverts);

// Cheaply, for triangles of a few pixels. This leaves out the corners, which D_PolysetDrawFinalVerts plots first.
void D_PolysetDrawSubdivided(const affinetridesc_t& paint, std::span<const alias_triangle_t> triangles,
                             const finalvert_t* finalverts);
void D_PolysetDrawFinalVerts(const affinetridesc_t& paint, std::span<const finalvert_t> finalverts);

inline void D_PolysetDraw(const affinetridesc_t& paint, std::span<const alias_triangle_t> triangles,
                          const finalvert_t* finalverts)
{
    if (paint.drawtype == DRAW_SUBDIVIDED)
        D_PolysetDrawSubdivided(paint, triangles, finalverts);
    else
        D_PolysetDrawDirect(paint, triangles, finalverts);
}
