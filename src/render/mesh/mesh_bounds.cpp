// Judges a mesh by its frame's box: out of sight, in need of clipping, wholly in view, or wholly in view and far.

#include "core/console.h"
#include "model/model.h"
#include "render/mesh/mesh_draw.h"
#include "render/mesh/mesh_space.h"

namespace {

constexpr int BOX_CORNERS = 8;
constexpr int FARTHEST_DEPTH = 9999;

// For each corner and axis, whether it lies at the box's upper bound; and the corners that each edge joins.
constexpr bool CORNER_IS_HIGH[BOX_CORNERS][3] = {
    {false, false, false}, {false, true, false}, {false, true, true}, {false, false, true},
    {true, true, false},   {true, false, false}, {true, false, true}, {true, true, true},
};
constexpr std::pair<int, int> BOX_EDGES[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                             {6, 7}, {7, 4}, {0, 5}, {1, 4}, {2, 7}, {3, 6}};

using box_t = std::array<auxvert_t, BOX_CORNERS>;

// The sides of the view that some, and that all, of a set of points lie beyond. No points lie beyond every side.
struct outline_t {
    int anyclip = 0;
    int allclip = BEYOND_SIDES;

    void Add(auxvert_t point)
    {
        const float w = 1 / point.z;
        const int sides =
            R_AliasSidesBeyond(point.x * xscale * w + xcenter, point.y * yscale * w + ycenter, r_refdef.fvrectx,
                               r_refdef.fvrecty, r_refdef.fvrectright, r_refdef.fvrectbottom);
        anyclip |= sides;
        allclip &= sides;
    }
};

box_t BoxInView(const alias_frame_desc_t& frame, const transform_t& transform)
{
    box_t box;
    for (int i = 0; i < BOX_CORNERS; i++) {
        alias_trivert_t corner{};
        for (int axis = 0; axis < 3; axis++)
            corner.v[axis] = (CORNER_IS_HIGH[i][axis] ? frame.bboxmax : frame.bboxmin).v[axis];
        box[i] = R_AliasTransformCorner(transform, corner);
    }
    return box;
}

// The outline of the part of the box that lies past the near plane.
outline_t Outline(const box_t& box)
{
    outline_t outline;
    for (const auxvert_t& corner : box) {
        if (R_AliasTooNear(corner))
            outline.anyclip |= BEYOND_NEAR;
        else
            outline.Add(corner);
    }
    if (!(outline.anyclip & BEYOND_NEAR))
        return outline;

    for (const auto& [a, b] : BOX_EDGES) {
        if (R_AliasTooNear(box[a]) != R_AliasTooNear(box[b]))
            outline.Add(R_AliasCutAtNearPlane(box[a], box[b]).point);
    }
    return outline;
}

bool IsFar(const box_t& box, float size)
{
    const int minz = std::min(ToInt(std::ranges::min(box, {}, &auxvert_t::z).z), FARTHEST_DEPTH);
    return static_cast<float>(minz) > r_resfudge * size + r_aliastransition;
}

} // namespace

bool R_AliasCheckBBox(entity_t& entity)
{
    int frame = entity.frame;
    if (frame < 0 || frame >= Mod_Extradata(*entity.model).Model().numframes) {
        Con_DPrintf("No such frame %d %s\n", frame, entity.model->name);
        frame = 0;
    }

    const alias_model_header_t& mesh = Mod_Extradata(*entity.model);
    const transform_t transform = R_AliasBuildTransform(mesh.Model(), entity.origin, R_AliasAxes(entity));
    const box_t box = BoxInView(mesh.Frames()[frame], transform);
    const outline_t outline = Outline(box);

    entity.trivial_accept = ACCEPT_NONE;
    if (outline.anyclip == 0)
        entity.trivial_accept = IsFar(box, mesh.Model().size) ? ACCEPT_FAR_IN_VIEW : ACCEPT_IN_VIEW;
    return outline.allclip == 0;
}
