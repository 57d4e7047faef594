// Chooses how each surface is drawn, and works out how its texture lies on the screen.

#include "render/world/surface_draw.h"

#include "core/fixed.h"
#include "render/frame.h"
#include "render/reports.h"
#include "render/variables.h"
#include "render/world/light_map.h"
#include "render/world/sky.h"
#include "render/world/spans.h"
#include "render/world/surface_cache.h"
#include "render/world/viewpoint.h"

namespace {

// Both steps are zero, so the whole background gets one depth. D_DrawZSpans turns -0.9 into an
// entry of about -29491, below that of anything in front of the eye. A magnitude above 1 would
// overflow the 16-bit entry.
constexpr screen_plane_t BACKGROUND_ZI{-0.9f, 0, 0}; // farther than anything

uint8_t ColorOf(const cvar_t& variable)
{
    return static_cast<uint8_t>(ToInt(variable.value));
}

// By how large a texel looks at the face's nearest corner.
int MipLevel(const surf_t& surface)
{
    const float scale = scale_for_mip * surface.nearzi * surface.data->texinfo->mip_scale;
    int level = 0;
    // Stops at the first threshold that the scale reaches. The negated test also lets a NaN run on
    // to the last level, which is still a valid index.
    while (level < MIP_LEVELS - 1 && !(scale >= d_scalemip[level]))
        level++;
    return std::max(level, d_minmip);
}

// `axis` is 0 for s and 1 for t; `transformed_modelorg` is the eye's position in the model, turned into view space.
texture_gradient_t AxisGradient(const viewpoint_t& viewpoint, vec3_t transformed_modelorg, const bsp_surface_t& face,
                                int axis, int miplevel)
{
    const float mipscale = 1 / static_cast<float>(1 << miplevel);
    const tex_axis_t& mapping = face.texinfo->vecs[axis];
    const vec3_t direction = viewpoint.ToView(mapping.direction);

    // A pixel's ray is its offset from the centre times the inverse scales, and 1 ahead. The
    // gradient is that ray's dot product with the axis. v grows downward but view y upward, hence
    // the minus, and `origin` is the value carried back from the centre to pixel 0, 0.
    const float stepu = mipscale * xscaleinv * direction.x;
    const float stepv = mipscale * yscaleinv * -direction.y;
    const float origin = mipscale * direction.z - stepu * xcenter - stepv * ycenter;

    // In double, because a float this large could no longer hold the added half.
    const int32_t at_eye = ToInt(static_cast<double>(Dot(transformed_modelorg * mipscale, direction)) * 65536 + 0.5);
    const int32_t block_start = face.tex_mins[axis] << 16 >> miplevel;
    // The extent stops one unit short of the block's edge. 64 texels at level 1 give 32 * 65536 -
    // 1, whose whole part is 31, the last texel of a row.
    return {
        .divz = {origin, stepu, stepv},
        .adjust = ToInt(static_cast<float>(at_eye - block_start) + mipscale * 65536 * mapping.offset),
        .extent = (face.extents[axis] << 16 >> miplevel) - 1,
    };
}

gradients_t D_SetupSurfaceGradients(const viewpoint_t& viewpoint, const surf_t& surface, int miplevel)
{
    const vec3_t transformed_modelorg = viewpoint.ToView(viewpoint.modelorg);
    const bsp_surface_t& face = *surface.data;
    return {AxisGradient(viewpoint, transformed_modelorg, face, 0, miplevel),
            AxisGradient(viewpoint, transformed_modelorg, face, 1, miplevel), surface.zi};
}

void DrawFlat(const surf_t& surface)
{
    D_FillSpansSolid(surface.spans, surface.data->texinfo->texture->Texels(0)[0]);
}

void DrawSky(const surf_t& surface)
{
    if (r_fastsky.value != 0) {
        D_FillSpansSolid(surface.spans, ColorOf(r_skycolor));
        return;
    }
    // Must precede the drawing, which reads the merged picture. Further sky surfaces in the frame
    // cost little, as it returns at once while the shift is unchanged.
    R_MakeSky();
    D_DrawSkyScans8(surface.spans);
}

void DrawWater(const viewpoint_t& viewpoint, const surf_t& surface)
{
    const texture_t& texture = *surface.data->texinfo->texture;
    if (r_fastturb.value != 0)
        D_FillSpansSolid(surface.spans, texture.Texels(0)[texture.width * texture.height / 2]);
    else
        Turbulent8(surface.spans, D_SetupSurfaceGradients(viewpoint, surface, 0), texture.Texels(0));
}

void DrawLit(const viewpoint_t& viewpoint, const surf_t& surface)
{
    const int miplevel = MipLevel(surface);
    surfcache_t& block = D_CacheSurface(*surface.data, miplevel, surface.entity->frame);
    // The level must be the block's own, since the gradients are in that level's texels and are
    // clamped to its size.
    const fixed_gradients_t gradients = D_ConvertGradientsFxp(D_SetupSurfaceGradients(viewpoint, surface, miplevel));
    D_DrawSpans8(surface.spans, gradients, block.Texels(), block.width);
}

void DrawFace(const viewpoint_t& viewpoint, const surf_t& surface)
{
    // A face without area must not reach DrawLit: its block would have no texels, and D_SCAlloc
    // stops the program on that.
    if (surface.flags & SURFACE_SKY)
        DrawSky(surface);
    else if (surface.flags & SURFACE_TURBULENT)
        DrawWater(viewpoint, surface);
    else if (R_HasLightMap(*surface.data))
        DrawLit(viewpoint, surface);
    else
        DrawFlat(surface);
}

} // namespace

void D_DrawSurfaces(std::span<const surf_t> surfaces)
{
    const bool flat = r_drawflat.value != 0;

    // The world's surfaces come first, and then each entity's together.
    viewpoint_t viewpoint = R_WorldViewpoint();
    const entity_t* brush_entity = nullptr;

    for (const surf_t& surface : surfaces) {
        if (!surface.spans)
            continue;
        // Worked out once for each run of an entity's surfaces. Nothing switches back to the
        // world's viewpoint, so a world surface after an entity's would be drawn with the wrong
        // one.
        if (surface.insubmodel && surface.entity != brush_entity) {
            brush_entity = surface.entity;
            viewpoint = R_RotateBmodel(*brush_entity);
        }

        const bool background = surface.flags & SURFACE_BACKGROUND;
        if (background)
            D_FillSpansSolid(surface.spans, ColorOf(r_clearcolor));
        else if (flat)
            DrawFlat(surface);
        else
            DrawFace(viewpoint, surface);
        D_DrawZSpans(surface.spans, D_ConvertDepthFxp(background ? BACKGROUND_ZI : surface.zi));

        if (!flat)
            r_drawnpolycount++;
    }
}
