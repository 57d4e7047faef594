// The walk through the world's tree. Taking the eye's side of each node first meets the faces from near to far, which
// is all the depth sorting that the world needs. Only the nodes above potentially visible leaves are entered, and only
// while their bounds touch the frustum.

#include "render/world/walk.h"

#include <span>

#include "client/state.h"
#include "core/fixed.h"
#include "render/frame.h"
#include "render/world/face_emit.h"
#include "render/world/fragments.h"

namespace {

// A side of the frustum in 16.16, to test a node's whole-numbered bounds against.
struct fixed_plane_t {
    std::array<int32_t, 3> normal;
    int32_t dist;
};

struct walk_t {
    emitter_t emitter;
    std::array<fixed_plane_t, VIEW_SIDES> clipplanes_fxp;
};

void MarkLeafAndParents(bsp_leaf_t& leaf)
{
    for (bsp_cell_t* cell = &leaf; cell && cell->vis_frame != r_visframecount; cell = cell->parent)
        cell->vis_frame = r_visframecount;
}

int64_t CornerDistance(const fixed_plane_t& plane, const bsp_cell_t& cell, const std::array<int, 3>& corner)
{
    return int64_t{plane.normal[0]} * cell.minmaxs[corner[0]] + int64_t{plane.normal[1]} * cell.minmaxs[corner[1]] +
           int64_t{plane.normal[2]} * cell.minmaxs[corner[2]] - plane.dist;
}

// The flags without the sides that the cell lies wholly inside of, or CLIP_CULLED.
int CellClipFlags(const walk_t& walk, const bsp_cell_t& cell, int clipflags)
{
    for (int side = 0; side < VIEW_SIDES; side++) {
        if (!(clipflags & 1 << side))
            continue;
        if (CornerDistance(walk.clipplanes_fxp[side], cell, r_frustum_indexes[side].innermost) <= 0)
            return CLIP_CULLED;
        if (CornerDistance(walk.clipplanes_fxp[side], cell, r_frustum_indexes[side].outermost) >= 0)
            clipflags &= ~(1 << side);
    }
    return clipflags;
}

// A face lies on a node, which the walk reaches after the leaves in front of it have marked it.
void VisitLeaf(edge_list_t& list, bsp_leaf_t& leaf)
{
    for (bsp_surface_t* face : std::span(leaf.first_marksurface, leaf.nummarksurfaces))
        face->vis_frame = r_framecount;
    R_StoreEfrags(leaf.efrags);
    leaf.key = list.r_currentkey++;
}

void EmitNodeFaces(emitter_t& emitter, const bsp_node_t& node, float eye_distance, int clipflags)
{
    if (node.surface_count == 0)
        return;

    const int facing = R_FacingFlag(eye_distance);
    edge_list_t& list = emitter.list;
    for (bsp_surface_t& face : std::span(emitter.model.surfaces + node.first_surface, node.surface_count))
        if (face.vis_frame == r_framecount && (face.flags & SURFACE_PLANE_BACK) == facing)
            R_RenderFace(emitter, face, clipflags, list.r_currentkey++);
    list.r_currentkey++;
}

float EyeDistance(const bsp_plane_t& plane)
{
    return plane.type < PLANE_AXIAL_TYPES ? r_origin[plane.type] - plane.dist : plane.Distance(r_origin);
}

// Recurses into the near side, and loops into the far one.
void R_WalkWorldNode(walk_t& walk, bsp_cell_t* cell, int clipflags)
{
    while (cell->contents != CONTENTS_SOLID && cell->vis_frame == r_visframecount) {
        if (clipflags != 0)
            clipflags = CellClipFlags(walk, *cell, clipflags);
        if (clipflags == CLIP_CULLED)
            return;
        if (cell->IsLeaf()) {
            VisitLeaf(walk.emitter.list, static_cast<bsp_leaf_t&>(*cell));
            return;
        }

        const auto& node = static_cast<const bsp_node_t&>(*cell);
        const float eye_distance = EyeDistance(*node.plane);
        const int near_side = eye_distance < 0 ? 1 : 0;
        R_WalkWorldNode(walk, node.children[near_side], clipflags);
        EmitNodeFaces(walk.emitter, node, eye_distance, clipflags);
        cell = node.children[1 - near_side];
    }
}

} // namespace

void R_MarkVisibleLeaves()
{
    if (r_viewleaf == r_oldviewleaf)
        return;

    r_visframecount++;
    const model_t& world = *cl.world_model;
    const uint8_t* row = Mod_LeafPVS(r_viewleaf, &world);
    for (int first = 0; first < world.numleafs; first += 8)
        for (int i = first, bits = row[first / 8]; bits != 0 && i < world.numleafs; i++, bits >>= 1)
            if (bits & 1)
                MarkLeafAndParents(world.leafs[i + 1]);
}

void R_RenderWorld(edge_list_t& list)
{
    walk_t walk{R_NewEmitter(list, *cl.world_model, R_WorldViewpoint(), false)};
    for (int side = 0; side < VIEW_SIDES; side++) {
        const auto& [normal, dist] = view_clipplanes[side];
        walk.clipplanes_fxp[side] = {{ToFixed<16>(normal.x), ToFixed<16>(normal.y), ToFixed<16>(normal.z)},
                                     ToFixed<16>(dist)};
    }
    R_WalkWorldNode(walk, cl.world_model->nodes, CLIP_ALL_SIDES);
}
