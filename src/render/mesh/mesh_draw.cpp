// Chooses a mesh's skin and frame, lights and projects its vertexes, and hands its triangles on. A mesh that is wholly
// in view takes a shorter road than one that must be clipped.

#include "render/mesh/mesh_draw.h"

#include "client/state.h"
#include "core/console.h"
#include "core/system.h"
#include "model/model.h"
#include "model/normals.h"
#include "render/group_animation.h"
#include "render/mesh/mesh_clip.h"

namespace {

constexpr float ZI_SCALE = 2147483648.0f;        // the z-buffer's 32768 / z, in 16.16
constexpr float WEAPON_ZI_SCALE = 3 * ZI_SCALE;  // the weapon counts as nearer than it is, and stays out of walls
constexpr float MAX_UNCLIPPED_ZI = ZI_SCALE / 4; // at a depth of 4: the near plane, with room for rounding
constexpr int FULL_LIGHT = 255;
constexpr int MIN_LIGHT = 5;    // keeps the light a little inside both ends of the colour map
constexpr int LIGHT_SCALE = 64; // from 256 levels of light to the colour map's 64 rows of 256

// The light on a mesh, in the colour map's terms: larger is darker.
struct mesh_light_t {
    int r_ambientlight;
    float r_shadelight; // taken off in full where a vertex faces the light
    vec3_t r_plightvec; // the way the light travels, in the mesh's own axes

    int On(const alias_trivert_t& vertex) const
    {
        const vertex_normal_t& normal = r_avertexnormals[vertex.light_normal_index];
        const float lightcos = Dot({normal[0], normal[1], normal[2]}, r_plightvec);
        if (!(lightcos < 0))
            return r_ambientlight;
        const float shading = std::max(static_cast<float>(-r_ambientlight), r_shadelight * lightcos);
        return r_ambientlight + static_cast<int>(shading);
    }
};

// One entity's mesh, as it is in this frame.
struct pose_t {
    std::span<const alias_trivert_t> r_apverts;
    std::span<const alias_stvert_t> stverts;
    std::span<const alias_triangle_t> triangles;
    transform_t aliastransform;
    mesh_light_t light;
    affinetridesc_t paint;

    // A vertex that has yet to be projected.
    finalvert_t Lit(size_t i) const
    {
        return {.s = stverts[i].s, .t = stverts[i].t, .light = light.On(r_apverts[i]), .flags = stverts[i].onseam};
    }
};

int ExistingOrFirst(int number, int count, const char* complaint)
{
    if (number >= 0 && number < count)
        return number;
    Con_DPrintf("%s %d\n", complaint, number);
    return 0;
}

int GroupMember(const alias_model_header_t& mesh, int intervals, int count, const entity_t& entity)
{
    return R_GroupMember(mesh.Array<float>(intervals, count), static_cast<float>(cl.time) + entity.sync_base);
}

affinetridesc_t R_AliasSetupSkin(const alias_model_header_t& mesh, int skin, const entity_t& entity)
{
    const alias_file_header_t& header = mesh.Model();
    alias_skin_desc_t desc = mesh.Skins()[skin];
    if (desc.type == ALIAS_GROUP) {
        const auto& group = mesh.Record<alias_skin_group_t>(desc.skin);
        const int member = GroupMember(mesh, group.intervals, group.numskins, entity);
        desc = mesh.Array<alias_skin_desc_t>(group.skins, group.numskins)[member];
    }
    return {
        .skin = &mesh.Record<uint8_t>(desc.skin),
        .skinwidth = header.skinwidth,
        .skinsize = header.skinwidth * header.skinheight,
        .seamfixupX16 = (header.skinwidth >> 1) << 16,
        .acolormap = entity.colormap,
    };
}

std::span<const alias_trivert_t> R_AliasSetupFrame(const alias_model_header_t& mesh, int frame, const entity_t& entity)
{
    const alias_frame_desc_t& desc = mesh.Frames()[frame];
    int vertexes = desc.frame;
    if (desc.type == ALIAS_GROUP) {
        const auto& group = mesh.Record<alias_frame_group_t>(desc.frame);
        const int member = GroupMember(mesh, group.intervals, group.numframes, entity);
        vertexes = mesh.Array<alias_group_frame_t>(group.frames, group.numframes)[member].frame;
    }
    return mesh.Array<alias_trivert_t>(vertexes, mesh.Model().numverts);
}

mesh_light_t R_AliasPrepareLighting(const alias_lighting_t& lighting, const axes_t& axes)
{
    const vec3_t light = lighting.light_vector;
    const int darkness = FULL_LIGHT - std::clamp(lighting.ambient_light, MIN_LIGHT, FULL_LIGHT);
    return {
        .r_ambientlight = std::max(darkness * LIGHT_SCALE, MIN_LIGHT),
        .r_shadelight = static_cast<float>(std::max(lighting.shade_light, 0)) * LIGHT_SCALE,
        .r_plightvec = {Dot(light, axes.forward), -Dot(light, axes.right), Dot(light, axes.up)},
    };
}

// With the projection's scales folded in, one reciprocal gives zi and serves for u and v too.
transform_t WithProjection(transform_t transform)
{
    const float scales[] = {aliasxscale / ZI_SCALE, aliasyscale / ZI_SCALE, 1 / ZI_SCALE};
    for (int row = 0; row < 3; row++) {
        for (float& element : transform[row])
            element *= scales[row];
    }
    return transform;
}

// False when a vertex is out of view after all: the box that said otherwise is only what the file claims.
bool R_AliasProjectAllVerts(const pose_t& pose, std::span<finalvert_t> finalverts)
{
    const transform_t transform = WithProjection(pose.aliastransform);
    const float left = r_refdef.fvrectx;
    const float top = r_refdef.fvrecty;
    const float right = r_refdef.fvrectright + 1; // a fraction is dropped
    const float bottom = r_refdef.fvrectbottom + 1;
    for (size_t i = 0; i < finalverts.size(); i++) {
        const vec3_t point = R_AliasTransformCorner(transform, pose.r_apverts[i]);
        const float w = 1 / point.z;
        const float u = point.x * w + aliasxcenter;
        const float v = point.y * w + aliasycenter;
        if (!(w > 0 && w < MAX_UNCLIPPED_ZI && u >= left && u < right && v >= top && v < bottom))
            return false;
        finalverts[i] = pose.Lit(i);
        finalverts[i].u = static_cast<int>(u);
        finalverts[i].v = static_cast<int>(v);
        finalverts[i].zi = static_cast<int>(w);
    }
    return true;
}

void R_AliasDrawUnclipped(const pose_t& pose, std::span<const finalvert_t> finalverts)
{
    if (pose.paint.drawtype == DRAW_SUBDIVIDED)
        D_PolysetDrawFinalVerts(pose.paint, finalverts);
    D_PolysetDraw(pose.paint, pose.triangles, finalverts.data());
}

void R_AliasTransformVertex(const pose_t& pose, size_t i, finalvert_t& finalvert, auxvert_t& auxvert)
{
    auxvert = R_AliasTransformCorner(pose.aliastransform, pose.r_apverts[i]);
    finalvert = pose.Lit(i);
}

void R_AliasPrepareClipped(const pose_t& pose, std::span<finalvert_t> finalverts, float ziscale)
{
    auxvert_t auxverts[MAX_ALIAS_VERTS];
    for (size_t i = 0; i < finalverts.size(); i++) {
        R_AliasTransformVertex(pose, i, finalverts[i], auxverts[i]);
        if (R_AliasTooNear(auxverts[i]))
            finalverts[i].flags |= BEYOND_NEAR;
        else
            R_AliasProjectFinalVert(finalverts[i], auxverts[i], ziscale);
    }

    for (const alias_triangle_t& triangle : pose.triangles) {
        const int a = finalverts[triangle.vertindex[0]].flags;
        const int b = finalverts[triangle.vertindex[1]].flags;
        const int c = finalverts[triangle.vertindex[2]].flags;
        if (!((a | b | c) & BEYOND_ANY))
            D_PolysetDraw(pose.paint, {&triangle, 1}, finalverts.data());
        else if (!(a & b & c & BEYOND_ANY))
            R_AliasClipTriangle(pose.paint, {finalverts.data(), auxverts, ziscale}, triangle);
    }
}

} // namespace

void R_AliasDrawModel(const entity_t& entity, const alias_lighting_t& lighting)
{
    r_amodels_drawn++;
    if (!entity.colormap)
        Sys_Error("R_AliasDrawModel: !currententity->colormap");

    // A complaint may redraw the screen and so move the cache: the block is taken after it.
    const int numskins = Mod_Extradata(*entity.model).Model().numskins;
    const int skin = ExistingOrFirst(entity.skin, numskins, "R_AliasSetupSkin: no such skin #");
    const int frame = ExistingOrFirst(entity.frame, entity.model->numframes, "R_AliasSetupFrame: no such frame");
    const alias_model_header_t& mesh = Mod_Extradata(*entity.model);
    const axes_t axes = R_AliasAxes(entity);
    pose_t pose{
        .r_apverts = R_AliasSetupFrame(mesh, frame, entity),
        .stverts = mesh.Stverts(),
        .triangles = mesh.Triangles(),
        .aliastransform = R_AliasBuildTransform(mesh.Model(), entity.origin, axes),
        .light = R_AliasPrepareLighting(lighting, axes),
        .paint = R_AliasSetupSkin(mesh, skin, entity),
    };

    alignas(32) finalvert_t room[MAX_ALIAS_VERTS];
    const auto finalverts = std::span{room}.first(pose.r_apverts.size());
    if (entity.trivial_accept == ACCEPT_NONE || !R_AliasProjectAllVerts(pose, finalverts)) {
        R_AliasPrepareClipped(pose, finalverts, &entity == &cl.weapon_entity ? WEAPON_ZI_SCALE : ZI_SCALE);
        return;
    }
    if (entity.trivial_accept == ACCEPT_FAR_IN_VIEW && r_recursiveaffinetriangles)
        pose.paint.drawtype = DRAW_SUBDIVIDED;
    R_AliasDrawUnclipped(pose, finalverts);
}
