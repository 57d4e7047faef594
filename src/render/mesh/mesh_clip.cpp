// The near plane cuts a triangle in view space, and the view's sides cut it on the screen. What is left is drawn as a
// fan. An edge is always cut from its lower end, so that the two triangles which share it agree on the point.

#include "render/mesh/mesh_clip.h"

namespace {

// A convex polygon gains at most one corner from each plane. Rounding can bend it, and then it may gain half as many
// as it has: 3, 4, 6, 9, 13, 19.
constexpr int MAX_CORNERS = 19;

struct polygon_t {
    finalvert_t corners[MAX_CORNERS];
    int count;

    void Add(const finalvert_t& corner) { corners[count++] = corner; }
};

// Keeps the corners without `flag`, and adds the one that `cut(base, other)` makes on each edge that has it at one end.
template <typename cutter_t>
void R_AliasClipPolygonPlane(const polygon_t& in, polygon_t& out, int flag, cutter_t cut)
{
    out.count = 0;
    for (int i = 0, previous = in.count - 1; i < in.count; previous = i++) {
        const finalvert_t& from = in.corners[previous];
        const finalvert_t& to = in.corners[i];
        if ((from.flags ^ to.flags) & flag)
            out.Add(from.v < to.v ? cut(i, previous) : cut(previous, i));
        if (!(to.flags & flag))
            out.Add(to);
    }
}

// A point close to the eye can project to the ends of the integers, so a difference takes 33 bits.
float Difference(int to, int from)
{
    return static_cast<float>(int64_t{to} - from);
}

finalvert_t R_AliasClipNearPlane(const finalvert_t& base, const finalvert_t& other, near_cut_t cut, float ziscale)
{
    finalvert_t made{};
    for (const auto field : {&finalvert_t::s, &finalvert_t::t, &finalvert_t::light})
        made.*field = base.*field + ToInt(Difference(other.*field, base.*field) * cut.fraction);
    R_AliasProjectFinalVert(made, cut.point, ziscale);
    return made;
}

// The point of an edge at which `coordinate` equals `limit`.
finalvert_t CutAt(const finalvert_t& base, const finalvert_t& other, int finalvert_t::*coordinate, int limit)
{
    const float scale = Difference(limit, base.*coordinate) / Difference(other.*coordinate, base.*coordinate);
    finalvert_t made{};
    for (const auto field :
         {&finalvert_t::u, &finalvert_t::v, &finalvert_t::s, &finalvert_t::t, &finalvert_t::light, &finalvert_t::zi})
        made.*field = base.*field + ToInt(static_cast<double>(Difference(other.*field, base.*field) * scale) + 0.5);
    made.flags = R_AliasSidesBeyond(made);
    return made;
}

finalvert_t R_AliasClipLeftEdge(const finalvert_t& base, const finalvert_t& other)
{
    return CutAt(base, other, &finalvert_t::u, r_refdef.alias_vrect.x);
}

finalvert_t R_AliasClipRightEdge(const finalvert_t& base, const finalvert_t& other)
{
    return CutAt(base, other, &finalvert_t::u, r_refdef.alias_vrect_right);
}

finalvert_t R_AliasClipBottomEdge(const finalvert_t& base, const finalvert_t& other)
{
    return CutAt(base, other, &finalvert_t::v, r_refdef.alias_vrect_bottom);
}

finalvert_t R_AliasClipTopEdge(const finalvert_t& base, const finalvert_t& other)
{
    return CutAt(base, other, &finalvert_t::v, r_refdef.alias_vrect.y);
}

struct side_t {
    int flag;
    finalvert_t (*clip_edge)(const finalvert_t& base, const finalvert_t& other);
};

// In the order in which they cut.
constexpr side_t SIDES[] = {
    {BEYOND_LEFT, R_AliasClipLeftEdge},
    {BEYOND_RIGHT, R_AliasClipRightEdge},
    {BEYOND_BOTTOM, R_AliasClipBottomEdge},
    {BEYOND_TOP, R_AliasClipTopEdge},
};

int FlagsOfFirstThree(const polygon_t& polygon)
{
    return polygon.corners[0].flags | polygon.corners[1].flags | polygon.corners[2].flags;
}

// Rounding can leave a corner outside the view, and so can a side that only the near plane's fourth corner lay beyond.
void DrawFan(const affinetridesc_t& paint, polygon_t& polygon)
{
    for (finalvert_t& corner : std::span{polygon.corners}.first(polygon.count)) {
        corner.u = std::clamp(corner.u, r_refdef.alias_vrect.x, r_refdef.alias_vrect_right);
        corner.v = std::clamp(corner.v, r_refdef.alias_vrect.y, r_refdef.alias_vrect_bottom);
        corner.flags = 0;
    }
    for (int i = 1; i < polygon.count - 1; i++) {
        const alias_triangle_t blade{.vertindex = {0, i, i + 1}};
        D_PolysetDraw(paint, {&blade, 1}, polygon.corners);
    }
}

} // namespace

void R_AliasClipTriangle(const affinetridesc_t& paint, const placed_mesh_t& mesh, const alias_triangle_t& triangle)
{
    polygon_t buffers[2];
    polygon_t* polygon = &buffers[0];
    polygon_t* spare = &buffers[1];
    polygon->count = 0;
    for (const int vertex : triangle.vertindex) {
        finalvert_t corner = mesh.finalverts[vertex];
        corner.s = paint.ColumnFor(triangle, corner);
        polygon->Add(corner);
    }

    if (FlagsOfFirstThree(*polygon) & BEYOND_NEAR) {
        R_AliasClipPolygonPlane(*polygon, *spare, BEYOND_NEAR, [&](int base, int other) {
            const near_cut_t cut = R_AliasCutAtNearPlane(mesh.auxverts[triangle.vertindex[base]],
                                                         mesh.auxverts[triangle.vertindex[other]]);
            return R_AliasClipNearPlane(polygon->corners[base], polygon->corners[other], cut, mesh.ziscale);
        });
        std::swap(polygon, spare);
        if (polygon->count == 0)
            return;
    }

    const int clip = FlagsOfFirstThree(*polygon);
    for (const side_t& side : SIDES) {
        if (!(clip & side.flag))
            continue;
        R_AliasClipPolygonPlane(*polygon, *spare, side.flag, [&](int base, int other) {
            return side.clip_edge(polygon->corners[base], polygon->corners[other]);
        });
        std::swap(polygon, spare);
    }
    DrawFan(paint, *polygon);
}
