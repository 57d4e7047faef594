// Turns a face into screen edges and a surface. Each edge is clipped to the frustum on its own, with no polygon being
// kept. A scan runs from left to right, so only a cut by the left side needs an edge to close it: the top and the
// bottom are horizontal, and the right side ends every span.

#include "render/world/face_emit.h"

#include <algorithm>
#include <optional>

#include "core/fixed.h"
#include "render/reports.h"
#include "render/world/wide.h"

namespace {

constexpr int SPARE_EDGES = 4; // beyond a face's own, for closing it

constexpr float NEARZI_NUMERATOR = 128; // over a depth in 1/256 unit, it gives 1 / (2 * depth)

// A world edge's cache_offset is the index of its screen edge, or says that it has none that could be shared.
constexpr uint32_t EDGE_CUT = 0x7FFFFFFF;    // each face must find its own crossings
constexpr uint32_t EDGE_UNSEEN = 0x80000000; // with the frame's number: outside the view, or between two rows

// Where a face's outline leaves the frustum through the left or the right side, and where it comes back.
struct side_cut_t {
    std::optional<clip_point_t> exit, enter;
};

// The face being emitted.
struct outline_t {
    edge_list_t& list;
    const fixed_view_t& view;
    int clipflags;

    bool r_emitted = false;        // some of it is in view
    int32_t near_zfix = INT32_MAX; // the depth of its nearest corner
    side_cut_t cuts[2];            // VIEW_LEFT and VIEW_RIGHT

    // An edge mostly starts where the last one ended.
    std::optional<clip_point_t> last_point;
    screen_point_t last_projected;
};

// Cuts the edge from a to b down to what lies inside the sides in `clipflags`. False when nothing does.
bool R_ClipEdgeFxp(outline_t& outline, clip_point_t& a, clip_point_t& b, int clipflags)
{
    for (int side = 0; clipflags >> side != 0; side++) {
        if (!(clipflags & 1 << side))
            continue;

        const int32_t da = R_SideDistance(outline.view, side, a);
        const int32_t db = R_SideDistance(outline.view, side, b);
        if (da < 0 && db < 0)
            return false;

        if (da < 0) {
            a = R_SideCrossing(side, b, db, a, da);
            if (side <= VIEW_RIGHT)
                outline.cuts[side].enter = a;
        } else if (db < 0) {
            b = R_SideCrossing(side, a, da, b, db);
            if (side <= VIEW_RIGHT)
                outline.cuts[side].exit = b;
        }
    }
    return true;
}

screen_point_t Project(outline_t& outline, const clip_point_t& point)
{
    if (outline.last_point != point) {
        outline.last_point = point;
        outline.last_projected = R_ProjectFxp(outline.view, point);
        outline.near_zfix = std::min(outline.near_zfix, outline.last_projected.zfix);
    }
    return outline.last_projected;
}

// Sets where the edge crosses its first row, and its step from row to row.
void SetSlope(edge_t& edge, const screen_point_t& top, const screen_point_t& bottom)
{
    // The step is cut to 1/1024 pixel a row. Beside a face that is seen edge on, a pixel may so fall between two edges.
    constexpr int STEP_BITS = 10;
    const auto inside_view = [](int64_t u) {
        return static_cast<int32_t>(
            std::clamp<int64_t>(u, r_refdef.vrect_x_adj_shift20, r_refdef.vrect_right_adj_shift20));
    };

    const auto height = static_cast<int32_t>((bottom.v - top.v) >> STEP_BITS);
    const int64_t step = height != 0 ? Quotient(bottom.u - top.u, height) : 0;
    const int64_t to_first_row = (int64_t{top.line} << SCREEN_BITS) - top.v;
    const int64_t u = top.u + (step * to_first_row >> STEP_BITS);
    edge.u = inside_view(u / (1 << (SCREEN_BITS - EDGE_BITS)) + EDGE_BIAS);

    // The scan trusts an edge to stay inside the view down to its last row, whatever the rounding has done.
    const int steps = bottom.line - top.line - 1;
    const int64_t u_step = step << (EDGE_BITS - STEP_BITS);
    const int64_t last_u = edge.u + u_step * steps;
    const int32_t held_u = inside_view(last_u);
    edge.u_step = held_u == last_u ? static_cast<int32_t>(u_step) : (held_u - edge.u) / steps;
}

// Where two edges start at the same place, a leading one goes first.
void InsertSorted(edge_t*& head, edge_t& edge)
{
    const int32_t place = edge.surfs[TRAILING] ? edge.u + 1 : edge.u;
    edge_t** link = &head;
    while (*link && (*link)->u < place)
        link = &(*link)->next;
    edge.next = *link;
    *link = &edge;
}

// Null when the edge crosses the centre of no row.
edge_t* R_EmitEdgeFxp(outline_t& outline, const clip_point_t& from, const clip_point_t& to)
{
    const screen_point_t a = Project(outline, from);
    const screen_point_t b = Project(outline, to);
    outline.r_emitted = true;
    if (a.line == b.line)
        return nullptr;

    // A face is seen clockwise, so an edge that runs upward is on its left.
    const bool upward = b.line < a.line;
    const screen_point_t& top = upward ? b : a;
    const screen_point_t& bottom = upward ? a : b;

    edge_list_t& list = outline.list;
    edge_t& edge = *list.edge_p++;
    edge = {.nextremove = list.removeedges[bottom.line - 1], .near_zfix = std::min(a.zfix, b.zfix)};
    edge.surfs[upward ? LEADING : TRAILING] = list.surface_p;
    SetSlope(edge, top, bottom);
    InsertSorted(list.newedges[top.line], edge);
    list.removeedges[bottom.line - 1] = &edge;
    return &edge;
}

void ClipAndEmit(outline_t& outline, clip_point_t a, clip_point_t b, int clipflags)
{
    if (R_ClipEdgeFxp(outline, a, b, clipflags))
        R_EmitEdgeFxp(outline, a, b);
}

// The two faces along an edge run in opposite directions, so the second takes the side that is free.
void R_ReuseCachedEdge(outline_t& outline, edge_t& edge)
{
    edge.surfs[edge.surfs[TRAILING] ? LEADING : TRAILING] = outline.list.surface_p;
    outline.near_zfix = std::min(outline.near_zfix, edge.near_zfix);
    outline.r_emitted = true;
}

// An edge of the world is dealt with once in a view, unless it is cut. A note left from an earlier view fails the
// tests here, so none is ever cleared.
void EmitSharedEdge(outline_t& outline, const fixed_vertex_t* vertexes, const face_edge_t& face_edge)
{
    edge_list_t& list = outline.list;
    bsp_edge_t& shared = face_edge.edge;
    const uint32_t unseen = EDGE_UNSEEN | r_framecount;
    const auto next_index = static_cast<uint32_t>(list.edge_p - list.r_edges);
    if (shared.cache_offset == unseen)
        return;
    if (shared.cache_offset < next_index && list.r_edges[shared.cache_offset].owner == &shared) {
        R_ReuseCachedEdge(outline, list.r_edges[shared.cache_offset]);
        return;
    }

    clip_point_t a = R_ClipPoint(outline.view, vertexes[face_edge.from]);
    clip_point_t b = R_ClipPoint(outline.view, vertexes[face_edge.to]);
    edge_t* edge = R_ClipEdgeFxp(outline, a, b, outline.clipflags) ? R_EmitEdgeFxp(outline, a, b) : nullptr;
    if (a.on_sides != 0 || b.on_sides != 0) {
        shared.cache_offset = EDGE_CUT;
    } else if (edge) {
        shared.cache_offset = next_index;
        edge->owner = &shared;
    } else {
        shared.cache_offset = unseen;
    }
}

void CloseCuts(outline_t& outline)
{
    const auto sides_after = [&](int side) { return outline.clipflags & ~((2 << side) - 1); };

    if (const side_cut_t& left = outline.cuts[VIEW_LEFT]; left.exit && left.enter)
        ClipAndEmit(outline, *left.exit, *left.enter, sides_after(VIEW_LEFT));

    // The right side needs no edge, but the face may be nearest there.
    if (side_cut_t& right = outline.cuts[VIEW_RIGHT];
        right.exit && right.enter && R_ClipEdgeFxp(outline, *right.exit, *right.enter, sides_after(VIEW_RIGHT))) {
        Project(outline, *right.exit);
        Project(outline, *right.enter);
    }
}

screen_plane_t InverseDepthPlane(const viewpoint_t& viewpoint, const bsp_plane_t& plane)
{
    const vec3_t normal = viewpoint.ToView(plane.normal);
    const float distinv = 1 / (plane.dist - Dot(plane.normal, viewpoint.modelorg));
    const float stepu = normal.x * xscaleinv * distinv;
    const float stepv = -normal.y * yscaleinv * distinv;
    return {normal.z * distinv - xcenter * stepu - ycenter * stepv, stepu, stepv};
}

void FinishFace(const emitter_t& emitter, outline_t& outline, bsp_surface_t& face, int key)
{
    CloseCuts(outline);
    if (!outline.r_emitted)
        return;

    r_polycount++;
    *emitter.list.surface_p++ = {
        .key = key,
        .flags = face.flags,
        .data = &face,
        .entity = emitter.viewpoint.entity,
        .nearzi = NEARZI_NUMERATOR / static_cast<float>(outline.near_zfix),
        .insubmodel = emitter.insubmodel,
        .zi = InverseDepthPlane(emitter.viewpoint, *face.plane),
    };
}

// Counts the face as clipped, or as dropped for want of room.
bool AdmitFace(const edge_list_t& list, int edge_count)
{
    if (list.surface_p >= list.surf_max) {
        r_outofsurfaces++;
        return false;
    }
    if (edge_count + SPARE_EDGES >= list.edge_max - list.edge_p) {
        r_outofedges += edge_count;
        return false;
    }
    c_faceclip++;
    return true;
}

clip_point_t PiecePoint(const fixed_view_t& view, vec3_t point)
{
    return R_ClipPoint(view,
                       {ToFixed<VERTEX_BITS>(point.x), ToFixed<VERTEX_BITS>(point.y), ToFixed<VERTEX_BITS>(point.z)});
}

} // namespace

void R_RenderFace(emitter_t& emitter, bsp_surface_t& face, int clipflags, int key)
{
    if (!AdmitFace(emitter.list, face.numedges))
        return;

    outline_t outline{emitter.list, emitter.view, clipflags};
    const fixed_vertex_t* vertexes = emitter.model.vertexes_fxp;
    for (int i = 0; i < face.numedges; i++) {
        const face_edge_t edge = R_FaceEdge(emitter.model, face, i);
        if (emitter.insubmodel) // several entities may show the same model, so nothing is shared
            ClipAndEmit(outline, R_ClipPoint(emitter.view, vertexes[edge.from]),
                        R_ClipPoint(emitter.view, vertexes[edge.to]), clipflags);
        else
            EmitSharedEdge(outline, vertexes, edge);
    }
    FinishFace(emitter, outline, face, key);
}

void R_RenderBmodelFace(emitter_t& emitter, const bmodel_edge_t* edges, bsp_surface_t& face, int clipflags, int key)
{
    int edge_count = 0; // a piece can have more than its face
    for (const bmodel_edge_t* edge = edges; edge; edge = edge->pnext)
        edge_count++;
    if (!AdmitFace(emitter.list, std::max(edge_count, face.numedges)))
        return;

    outline_t outline{emitter.list, emitter.view, clipflags};
    for (const bmodel_edge_t* edge = edges; edge; edge = edge->pnext)
        ClipAndEmit(outline, PiecePoint(emitter.view, *edge->v[0]), PiecePoint(emitter.view, *edge->v[1]), clipflags);
    FinishFace(emitter, outline, face, key);
}
