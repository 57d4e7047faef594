// Pushes a face down the world's tree, cutting it in two at each plane that it crosses. A piece is a list of edges in
// no particular order, which is all that the emitter needs. The face stays in its model's space: the planes are
// brought to it.

#include "render/world/face_split.h"

#include "core/console.h"
#include "core/system.h"
#include "render/world/walk.h"

namespace {

constexpr int MAX_SPLIT_VERTEXES = 500;
constexpr int MAX_SPLIT_EDGES = 1000;

constexpr int FRONT = 0;
constexpr int BACK = 1;

// Room for all the pieces of one face.
struct split_pool_t {
    vec3_t vertexes[MAX_SPLIT_VERTEXES];
    bmodel_edge_t edges[MAX_SPLIT_EDGES];
    int vertex_count;
    int edge_count;
};

struct split_t {
    emitter_t& emitter;
    bsp_surface_t& face;
    int clipflags;
    split_pool_t& pool;
};

using halves_t = std::array<bmodel_edge_t*, 2>; // FRONT and BACK

bool HasRoomForEdges(const split_pool_t& pool, int count)
{
    if (pool.edge_count + count <= MAX_SPLIT_EDGES)
        return true;
    Con_Printf("Out of edges for bmodel\n");
    return false;
}

void AddEdge(split_pool_t& pool, bmodel_edge_t*& piece, const vec3_t* from, const vec3_t* to)
{
    bmodel_edge_t& edge = pool.edges[pool.edge_count++];
    edge = {{from, to}, piece};
    piece = &edge;
}

// Takes the list apart. Both halves are empty when the pool has run out.
halves_t CutInTwo(split_pool_t& pool, bmodel_edge_t* edges, vec3_t normal, float dist)
{
    halves_t halves{};
    const vec3_t* leaving[2] = {}; // where the outline leaves each half
    while (edges) {
        bmodel_edge_t& edge = *edges;
        edges = edge.pnext;

        const auto [a, b] = edge.v;
        const float da = Dot(*a, normal) - dist;
        const float db = Dot(*b, normal) - dist;
        const int a_side = da <= 0 ? BACK : FRONT;
        const int b_side = db <= 0 ? BACK : FRONT;
        if (a_side == b_side) {
            edge.pnext = halves[a_side];
            halves[a_side] = &edge;
            continue;
        }

        if (pool.vertex_count == MAX_SPLIT_VERTEXES || !HasRoomForEdges(pool, 2))
            return {};
        vec3_t& crossing = pool.vertexes[pool.vertex_count++];
        crossing = *a + da / (da - db) * (*b - *a);
        AddEdge(pool, halves[a_side], a, &crossing);
        AddEdge(pool, halves[b_side], &crossing, b);
        leaving[a_side] = &crossing;
    }

    if (leaving[FRONT] && leaving[BACK]) {
        if (!HasRoomForEdges(pool, 3))
            return {};
        AddEdge(pool, halves[FRONT], leaving[FRONT], leaving[BACK]);
        AddEdge(pool, halves[BACK], leaving[BACK], leaving[FRONT]);
    }
    return halves;
}

// Recurses into the front side, and loops into the back.
void R_ClipBmodelPolyIntoWorld(const split_t& split, bmodel_edge_t* edges, const bsp_cell_t* cell)
{
    const viewpoint_t& viewpoint = split.emitter.viewpoint;
    while (edges && cell->contents != CONTENTS_SOLID && cell->vis_frame == r_visframecount) {
        if (cell->IsLeaf()) {
            const int key = static_cast<const bsp_leaf_t*>(cell)->key;
            R_RenderBmodelFace(split.emitter, edges, split.face, split.clipflags, key);
            return;
        }

        const auto& node = static_cast<const bsp_node_t&>(*cell);
        const vec3_t normal = R_RotateByEntity(viewpoint.entity_rotation, node.plane->normal);
        const float dist = node.plane->dist - Dot(viewpoint.entity->origin, node.plane->normal);
        const halves_t halves = CutInTwo(split.pool, edges, normal, dist);
        R_ClipBmodelPolyIntoWorld(split, halves[FRONT], node.children[FRONT]);
        edges = halves[BACK];
        cell = node.children[BACK];
    }
}

} // namespace

void R_RenderSplitFace(emitter_t& emitter, bsp_surface_t& face, const bsp_node_t& top_node, int clipflags)
{
    if (face.numedges < 1)
        Sys_Error("no edges in bmodel");

    split_pool_t pool;
    pool.vertex_count = 0;
    pool.edge_count = 0;
    if (!HasRoomForEdges(pool, face.numedges))
        return;

    bmodel_edge_t* edges = nullptr;
    for (int i = face.numedges - 1; i >= 0; i--) {
        const face_edge_t edge = R_FaceEdge(emitter.model, face, i);
        AddEdge(pool, edges, &emitter.model.vertexes[edge.from], &emitter.model.vertexes[edge.to]);
    }
    R_ClipBmodelPolyIntoWorld({emitter, face, clipflags, pool}, edges, &top_node);
}
