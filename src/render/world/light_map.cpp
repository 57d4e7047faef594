// Builds a face's light map for this moment. Light is summed in 8.8, where 255 is full brightness.

#include "render/world/light_map.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "client/state.h"
#include "core/fixed.h"
#include "render/variables.h"
#include "render/view.h"
#include "render/world/light.h"

namespace {

// Interpolation rounds down, so the brightest value keeps clear of the colour map's start.
constexpr int32_t BRIGHTEST = 64;
constexpr int32_t DARKEST = (FULL_LIGHT << 8) >> 2;

void AddSamples(const bsp_surface_t& face, std::span<int32_t> lights)
{
    const uint8_t* sample = face.samples;
    for (const uint8_t style : face.styles) {
        if (style == NO_STYLE)
            return;
        const int scale = d_lightstylevalue[style];
        for (int32_t& light : lights)
            light += *sample++ * scale;
    }
}

// In whole texels, at most enough to be out of any sensible light's reach.
int SampleDistance(float texel, int sample)
{
    constexpr int FAR = 1 << 24;
    return std::abs(std::clamp(ToInt(texel - static_cast<float>(sample << LIGHT_CELL_BITS)), -FAR, FAR));
}

// The light falls off by one for each unit to the face's plane, and by one for each texel along it.
void AddDlight(const bsp_surface_t& face, const dlight_t& light, std::span<int32_t> lights)
{
    const bsp_plane_t& plane = *face.plane;
    const float height = plane.Distance(light.origin);
    const float brightest = light.radius - std::abs(height);
    if (brightest < light.min_light)
        return;

    const vec3_t impact = light.origin - plane.normal * height;
    const auto impact_texel = [&](int axis) {
        const tex_axis_t& mapping = face.texinfo->vecs[axis];
        return Dot(impact, mapping.direction) + mapping.offset - static_cast<float>(face.tex_mins[axis]);
    };

    // Distances are whole numbers, so the loop over the samples needs no floating point.
    const int reach = ToInt(std::ceil(brightest - light.min_light));
    const int peak = ToInt(brightest);
    const int width = R_LightMapSize(face, 0);
    const float impact_s = impact_texel(0);
    const float impact_t = impact_texel(1);
    int column_distances[MAX_LIGHT_MAP_SIDE];
    for (int s = 0; s < width; s++)
        column_distances[s] = SampleDistance(impact_s, s);

    for (int t = 0; t < R_LightMapSize(face, 1); t++) {
        const int td = SampleDistance(impact_t, t);
        for (int s = 0; s < width; s++) {
            const int sd = column_distances[s];
            const int distance = std::max(sd, td) + std::min(sd, td) / 2; // within 12% of the true one
            if (distance < reach)
                lights[t * width + s] += std::clamp(peak - distance, 0, FULL_LIGHT) << 8;
        }
    }
}

void R_AddDlightsToBlock(const bsp_surface_t& face, std::span<int32_t> lights)
{
    for (int i = 0; i < MAX_DLIGHTS; i++)
        if (face.dlight_bits & 1u << i)
            AddDlight(face, cl_dlights[i], lights);
}

} // namespace

void R_BuildBlockLights(const bsp_surface_t& face, block_lights_t& blocklights)
{
    const std::span lights(blocklights.data(), R_LightMapSize(face, 0) * R_LightMapSize(face, 1));
    if (r_fullbright.value != 0 || !cl.world_model->lightdata) {
        std::ranges::fill(lights, 0);
        return;
    }

    std::ranges::fill(lights, std::min(r_refdef.ambient_light, FULL_LIGHT) << 8);
    if (face.samples)
        AddSamples(face, lights);
    if (face.dlight_frame == r_framecount)
        R_AddDlightsToBlock(face, lights);

    // The colour map's rows run from bright to dark. A style's letter below 'a' can make a sum negative.
    for (int32_t& light : lights)
        light = std::clamp(((FULL_LIGHT << 8) - light) >> 2, BRIGHTEST, DARKEST);
}
