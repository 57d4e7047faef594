// Scans the edge list row by row. The edges that cross the row are kept in order from left to right. Passing one
// starts or ends a surface; those that cover the present pixel form a stack, the nearest on top. Whenever the top
// changes, a span of the old top is finished.

#include <span>

#include "audio/sound.h"
#include "render/render.h"
#include "render/world/edge_list.h"
#include "render/world/surface_draw.h"

namespace {

constexpr int MAX_SPANS = 3000;

// The edges that cross the row being scanned, between two that no other ever passes.
struct active_edges_t {
    edge_t edge_head, edge_tail;
};

struct row_t {
    surf_t& background; // the stack is a ring through it: it is the bottom, and its `next` the top
    span_t* span_p;     // the next free span
    int current_iv;     // the row's number
};

template <typename T>
void LinkBefore(T& item, T& successor)
{
    item.next = &successor;
    item.prev = successor.prev;
    successor.prev->next = &item;
    successor.prev = &item;
}

template <typename T>
void Unlink(T& item)
{
    item.prev->next = item.next;
    item.next->prev = item.prev;
}

// Both lists are sorted, so one pass over them does it.
void MergeNewEdges(active_edges_t& active, edge_t* new_edges)
{
    edge_t* place = active.edge_head.next;
    while (new_edges) {
        edge_t& edge = *new_edges;
        new_edges = edge.next;
        while (place->u < edge.u)
            place = place->next;
        LinkBefore(edge, *place);
    }
}

// Edges seldom cross, so the one that has passed its neighbours is just moved back.
void R_AdvanceActiveEdges(active_edges_t& active)
{
    for (edge_t* next = active.edge_head.next; next != &active.edge_tail;) {
        edge_t& edge = *next;
        next = edge.next;
        edge.u += edge.u_step;
        if (edge.u >= edge.prev->u)
            continue;

        edge_t* place = edge.prev;
        while (edge.u < place->prev->u)
            place = place->prev;
        Unlink(edge);
        LinkBefore(edge, *place);
    }
}

void FinishSpan(row_t& row, surf_t& surface, int end)
{
    if (surface.last_u >= end)
        return;
    *row.span_p = {surface.last_u, row.current_iv, end - surface.last_u, surface.spans};
    surface.spans = row.span_p++;
}

void PutOnTop(row_t& row, surf_t& surface, const edge_t& edge)
{
    surf_t& top = *row.background.next;
    surface.last_u = edge.u >> EDGE_BITS;
    FinishSpan(row, top, surface.last_u);
    LinkBefore(surface, top);
}

// Brush entities in one leaf have one key, and only their depths at the edge can tell which is in front. Where those
// are within 1% of each other, it is the one that comes nearer along the row.
bool IsInFront(const surf_t& surface, const surf_t& top, const edge_t& edge, int v)
{
    const double u = static_cast<double>(static_cast<float>(edge.u - EDGE_BIAS)) / (1 << EDGE_BITS);
    const auto inverse_depth = [&](const screen_plane_t& zi) {
        return u * static_cast<double>(zi.stepu) + static_cast<double>(static_cast<float>(v) * zi.stepv + zi.origin);
    };
    const double zi = inverse_depth(surface.zi);
    const double top_zi = inverse_depth(top.zi);
    return zi * 0.99 >= top_zi || (zi * 1.01 >= top_zi && surface.zi.stepu >= top.zi.stepu);
}

void R_PushSurfaceForward(row_t& row, surf_t& surface, const edge_t& edge)
{
    const surf_t& top = *row.background.next;
    if (surface.key < top.key ||
        (surface.key == top.key && surface.insubmodel && IsInFront(surface, top, edge, row.current_iv))) {
        PutOnTop(row, surface, edge);
        return;
    }
    surf_t* behind = top.next;
    while (behind->key <= surface.key)
        behind = behind->next;
    LinkBefore(surface, *behind);
}

void R_PushSurfaceBackward(row_t& row, surf_t& surface, const edge_t& edge)
{
    const auto covers = [&](const surf_t& other) {
        return surface.key > other.key || (surface.key == other.key && surface.insubmodel);
    };
    surf_t* behind = row.background.next;
    if (covers(*behind)) {
        PutOnTop(row, surface, edge);
        return;
    }
    while (!covers(*behind))
        behind = behind->next;
    LinkBefore(surface, *behind);
}

void R_PopSurface(row_t& row, surf_t& surface, const edge_t& edge)
{
    if (&surface == row.background.next) {
        surface.next->last_u = edge.u >> EDGE_BITS;
        FinishSpan(row, surface, edge.u >> EDGE_BITS);
    }
    Unlink(surface);
}

// The surfaces that reach the right side have no trailing edge.
void R_FinishScanlineSpans(row_t& row)
{
    FinishSpan(row, *row.background.next, r_refdef.vrect_right);
    for (surf_t* surface = row.background.next; surface != &row.background; surface = surface->next)
        surface->spanstate = 0;
}

// Returns the next free span.
//
// Rounding can put a sliver's trailing edge before its leading one. The count then goes below 0, and nothing shows.
template <void Push(row_t&, surf_t&, const edge_t&)>
span_t* GenerateSpans(row_t row, const active_edges_t& active)
{
    row.background.next = row.background.prev = &row.background;
    row.background.last_u = r_refdef.vrect.x;

    for (const edge_t* edge = active.edge_head.next; edge != &active.edge_tail; edge = edge->next) {
        if (surf_t* ended = edge->surfs[TRAILING]; ended && --ended->spanstate == 0)
            R_PopSurface(row, *ended, *edge);
        if (surf_t* started = edge->surfs[LEADING]; started && ++started->spanstate == 1)
            Push(row, *started, *edge);
    }
    R_FinishScanlineSpans(row);
    return row.span_p;
}

constexpr auto R_GenSpansForward = GenerateSpans<R_PushSurfaceForward>;
constexpr auto R_GenSpansBackward = GenerateSpans<R_PushSurfaceBackward>;

// Draws the spans so far, so that their room can be used again.
void FlushSpans(std::span<surf_t> surfaces)
{
    S_ExtraUpdate();
    D_DrawSurfaces(surfaces);
    for (surf_t& surface : surfaces)
        surface.spans = nullptr;
}

} // namespace

void R_ScanEdges(edge_list_t& list)
{
    const auto r_span_generator = list.back_to_front ? R_GenSpansBackward : R_GenSpansForward;
    const std::span<surf_t> surfaces(list.surfaces, list.surface_p);

    active_edges_t active{{.u = INT32_MIN, .next = &active.edge_tail}, {.u = INT32_MAX, .prev = &active.edge_head}};

    // A row has at most one span for each of its pixels.
    span_t spans[MAX_SPANS];
    const span_t* const max_span_p = spans + MAX_SPANS - r_refdef.vrect.width;

    for (row_t row{surfaces[0], spans, r_refdef.vrect.y}; row.current_iv < r_refdef.vrect_bottom; row.current_iv++) {
        if (row.span_p >= max_span_p) {
            FlushSpans(surfaces);
            row.span_p = spans;
        }

        MergeNewEdges(active, list.newedges[row.current_iv]);
        row.span_p = r_span_generator(row, active);
        for (edge_t* edge = list.removeedges[row.current_iv]; edge; edge = edge->nextremove)
            Unlink(*edge);
        R_AdvanceActiveEdges(active);
    }
    D_DrawSurfaces(surfaces);
}
