// A brush entity is sorted into the world by the leaves that it is in: its faces take their keys. One that lies in
// several leaves has its faces split along the world's planes first.

#include "render/world/brush_entity.h"

#include <span>

#include "client/state.h"
#include "render/frame.h"
#include "render/variables.h"
#include "render/world/face_split.h"
#include "render/world/fragments.h"
#include "render/world/light.h"

namespace {

struct box_t {
    vec3_t mins, maxs;

    vec3_t Corner(const std::array<int, 3>& bounds) const
    {
        return {(bounds[0] < 3 ? mins : maxs).x, (bounds[1] < 3 ? mins : maxs).y, (bounds[2] < 3 ? mins : maxs).z};
    }
};

bool IsTurned(const entity_t& entity)
{
    return entity.angles != vec3_origin;
}

// A turned model can reach as far as its radius in any direction.
box_t EntityBox(const entity_t& entity)
{
    const model_t& model = *entity.model;
    if (!IsTurned(entity))
        return {entity.origin + model.mins, entity.origin + model.maxs};
    const vec3_t reach{model.radius, model.radius, model.radius};
    return {entity.origin - reach, entity.origin + reach};
}

// The sides of the frustum that may cut the entity, or CLIP_CULLED. A turned one is tested as a sphere.
int R_BmodelClipFlags(const entity_t& entity, const box_t& box)
{
    const bool turned = IsTurned(entity);
    const float radius = entity.model->radius;

    int clipflags = 0;
    for (int side = 0; side < VIEW_SIDES; side++) {
        const clipplane_t& plane = view_clipplanes[side];
        const auto distance = [&](vec3_t point) { return Dot(point, plane.normal) - plane.dist; };

        const box_corners_t& corners = r_frustum_indexes[side];
        const float most = turned ? distance(entity.origin) + radius : distance(box.Corner(corners.innermost));
        const float least = turned ? distance(entity.origin) - radius : distance(box.Corner(corners.outermost));
        if (most <= 0)
            return CLIP_CULLED;
        if (least <= 0)
            clipflags |= 1 << side;
    }
    return clipflags;
}

std::span<bsp_surface_t> Faces(const model_t& model)
{
    return {model.surfaces + model.first_surface, static_cast<size_t>(model.surface_count)};
}

bool FacesEye(const bsp_surface_t& face, vec3_t eye)
{
    return (face.flags & SURFACE_PLANE_BACK) == R_FacingFlag(face.plane->Distance(eye));
}

void R_DrawSubmodelPolygons(emitter_t& emitter, const bsp_leaf_t& leaf, int clipflags)
{
    for (bsp_surface_t& face : Faces(emitter.model))
        if (FacesEye(face, emitter.viewpoint.modelorg))
            R_RenderFace(emitter, face, clipflags, leaf.key);
}

void R_DrawSolidClippedSubmodelPolygons(emitter_t& emitter, const bsp_node_t& top_node, int clipflags)
{
    for (bsp_surface_t& face : Faces(emitter.model))
        if (FacesEye(face, emitter.viewpoint.modelorg))
            R_RenderSplitFace(emitter, face, top_node, clipflags);
}

void DrawBrushEntity(edge_list_t& list, const entity_t& entity)
{
    const box_t box = EntityBox(entity);
    const int clipflags = R_BmodelClipFlags(entity, box);
    if (clipflags == CLIP_CULLED)
        return;
    const bsp_cell_t* top_node = R_SplitEntityOnNode2(cl.world_model->nodes, box.mins, box.maxs);
    if (!top_node)
        return;

    if (entity.model->first_surface != 0) // the world's own faces have been marked already
        R_MarkModelLights(*entity.model);

    emitter_t emitter = R_NewEmitter(list, *entity.model, R_RotateBmodel(entity), true);
    if (top_node->IsLeaf())
        R_DrawSubmodelPolygons(emitter, static_cast<const bsp_leaf_t&>(*top_node), clipflags);
    else
        R_DrawSolidClippedSubmodelPolygons(emitter, static_cast<const bsp_node_t&>(*top_node), clipflags);
}

} // namespace

void R_DrawBrushEntities(edge_list_t& list)
{
    if (r_drawentities.value == 0)
        return;
    for (const entity_t* entity : std::span(cl_visedicts, cl_numvisedicts))
        if (entity->model && entity->model->type == MODEL_BRUSH)
            DrawBrushEntity(list, *entity);
}
