// Light styles, the marking of the faces that dynamic lights reach, and the light probe for meshes.

#include "render/world/light.h"

#include <algorithm>
#include <optional>
#include <span>

#include "client/state.h"
#include "core/fixed.h"
#include "render/view.h"
#include "render/world/light_map.h"

namespace {

constexpr int NORMAL_LIGHT = 256;
constexpr int LIGHT_PER_LETTER = 22;
constexpr float PROBE_DEPTH = 2048;

std::span<bsp_surface_t> NodeFaces(const model_t& model, const bsp_node_t& node)
{
    return {model.surfaces + node.first_surface, node.surface_count};
}

struct light_mark_t {
    const dlight_t& light;
    uint32_t bit;
    int r_dlightframecount; // the view in which the mark holds
};

// Marks every face whose plane the light reaches. The light map finds out whether it reaches the face itself.
void R_MarkLights(const light_mark_t& mark, const model_t& model, const bsp_cell_t* cell)
{
    while (!cell->IsLeaf()) {
        const auto& node = static_cast<const bsp_node_t&>(*cell);
        const float distance = node.plane->Distance(mark.light.origin);
        if (distance > mark.light.radius || distance < -mark.light.radius) {
            cell = node.children[distance > mark.light.radius ? 0 : 1];
            continue;
        }

        for (bsp_surface_t& face : NodeFaces(model, node)) {
            face.dlight_bits = face.dlight_frame == mark.r_dlightframecount ? face.dlight_bits | mark.bit : mark.bit;
            face.dlight_frame = mark.r_dlightframecount;
        }
        R_MarkLights(mark, model, node.children[0]);
        cell = node.children[1];
    }
}

void MarkAllLights(const model_t& model, const bsp_node_t& root, int frame)
{
    for (int i = 0; i < MAX_DLIGHTS; i++)
        if (R_LightIsLive(cl_dlights[i]))
            R_MarkLights({cl_dlights[i], 1u << i, frame}, model, &root);
}

// The light at a point of the face's plane, or none when the point is off the face's light map.
std::optional<int> FaceLight(const bsp_surface_t& face, vec3_t point)
{
    if (face.flags & SURFACE_TILED)
        return std::nullopt;

    int cell[2];
    for (int axis = 0; axis < 2; axis++) {
        const tex_axis_t& mapping = face.texinfo->vecs[axis];
        const int texel = ToInt(Dot(point, mapping.direction) + mapping.offset);
        if (texel < face.tex_mins[axis] || texel > face.tex_mins[axis] + face.extents[axis])
            return std::nullopt;
        cell[axis] = (texel - face.tex_mins[axis]) >> LIGHT_CELL_BITS;
    }
    if (!face.samples)
        return 0;

    const int width = R_LightMapSize(face, 0);
    const int height = R_LightMapSize(face, 1);
    int light = 0;
    for (int i = 0; i < MAX_FACE_STYLES && face.styles[i] != NO_STYLE; i++)
        light += face.samples[(i * height + cell[1]) * width + cell[0]] * d_lightstylevalue[face.styles[i]];
    return light >> 8;
}

// The light of the first face between two points. A face on the near side of a split that gives less than none,
// from a style below "a", does not end the search: the split's own faces and its far side are tried next.
std::optional<int> ProbeLight(const model_t& world, const bsp_cell_t* cell, vec3_t start, vec3_t end)
{
    while (!cell->IsLeaf()) {
        const auto& node = static_cast<const bsp_node_t&>(*cell);
        const float front = node.plane->Distance(start);
        const float back = node.plane->Distance(end);
        const int side = front < 0 ? 1 : 0;
        if ((back < 0) == (front < 0)) {
            cell = node.children[side];
            continue;
        }

        const vec3_t middle = start + (end - start) * (front / (front - back));
        if (const auto light = ProbeLight(world, node.children[side], start, middle); light && *light >= 0)
            return light;
        for (const bsp_surface_t& face : NodeFaces(world, node))
            if (const auto light = FaceLight(face, middle))
                return light;
        cell = node.children[1 - side];
        start = middle;
    }
    return std::nullopt;
}

} // namespace

int R_TenthInCycle(int tenths)
{
    return static_cast<int>(static_cast<uint32_t>(ToInt(cl.time * 10)) % tenths);
}

void R_AnimateLight()
{
    for (int i = 0; i < MAX_LIGHTSTYLES; i++) {
        const lightstyle_t& style = cl_lightstyle[i];
        if (style.length == 0)
            d_lightstylevalue[i] = NORMAL_LIGHT;
        else
            d_lightstylevalue[i] =
                (static_cast<int8_t>(style.map[R_TenthInCycle(style.length)]) - 'a') * LIGHT_PER_LETTER;
    }
}

bool R_LightIsLive(const dlight_t& light)
{
    return light.radius != 0 && static_cast<double>(light.die_time) >= cl.time;
}

void R_PushDlights()
{
    MarkAllLights(*cl.world_model, cl.world_model->nodes[0], r_framecount + 1); // the view has not been counted yet
}

void R_MarkModelLights(const model_t& model)
{
    if (const int root = model.hulls[0].first_clipnode; root >= 0)
        MarkAllLights(model, model.nodes[root], r_framecount);
}

int R_LightPoint(vec3_t point)
{
    const model_t& world = *cl.world_model;
    if (!world.lightdata)
        return FULL_LIGHT;
    const auto light = ProbeLight(world, world.nodes, point, point - vec3_t{0, 0, PROBE_DEPTH});
    return std::max(light.value_or(0), r_refdef.ambient_light);
}
