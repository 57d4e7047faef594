// All that follows from the view's size and field of view: its rectangle, the projection, the sides of the frustum
// and the drawers' row tables.

#include "render/view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/state.h"
#include "client/view.h"
#include "core/fixed.h"
#include "render/frame.h"
#include "render/variables.h"
#include "render/warp.h"
#include "render/world/fixed_view.h"
#include "ui/screen.h"

namespace {

// R_ViewChanged runs the whole chain: field of view, rectangle, borders, projection, frustum
// normals, mesh detail, and last the particle limits and row tables. Each step reads what earlier
// ones left in r_refdef or in globals, so their order matters. The results stand until the next
// call, and r_dowarp must be settled before it. Only R_TransformFrustum is needed for each new
// eye, since the normals are kept in view space.
constexpr float FULL_VIEW_SIZE = 100;
constexpr int MIN_VIEW_WIDTH = 96;
constexpr int MIN_VIEW_HEIGHT = 2;
constexpr int PARTICLE_MARGIN = 6; // pixels by which the particles' view is narrower

// The view for which the meshes' detail thresholds are given.
constexpr double REFERENCE_VIEW_AREA = 320 * 152;

// The normals of the frustum's sides in view space, pointing inward. Here x counts to the left.
std::array<vec3_t, VIEW_SIDES> screenedge;

void SetBorders(refdef_t& view)
{
    // One step below 0x80000, which is half of 1 << 20. A column of 1280 still fits the 32 bits
    // when shifted by 20, but 2048 would not.
    constexpr int32_t JUST_UNDER_HALF = 0x7FFFF; // of a pixel, in 12.20

    view.vrect_right = view.vrect.x + view.vrect.width;
    view.vrect_bottom = view.vrect.y + view.vrect.height;

    view.fvrectx = static_cast<float>(view.vrect.x);
    view.fvrecty = static_cast<float>(view.vrect.y);
    view.fvrectright = static_cast<float>(view.vrect_right);
    view.fvrectbottom = static_cast<float>(view.vrect_bottom);

    // A view of 320 columns from 0 reaches from -0.5 to 319.5.
    view.fvrectx_adj = view.fvrectx - 0.5f;
    view.fvrecty_adj = view.fvrecty - 0.5f;
    view.fvrectright_adj = view.fvrectright - 0.5f;
    view.fvrectbottom_adj = view.fvrectbottom - 0.5f;

    view.vrect_x_adj_shift20 = (view.vrect.x << 20) + JUST_UNDER_HALF;
    view.vrect_right_adj_shift20 = (view.vrect_right << 20) + JUST_UNDER_HALF;

    view.alias_vrect = view.vrect;
    view.alias_vrect_right = view.vrect_right;
    view.alias_vrect_bottom = view.vrect_bottom;
}

void SetProjection(const refdef_t& view, float pixelAspect)
{
    const auto width = static_cast<float>(view.vrect.width);
    const auto height = static_cast<float>(view.vrect.height);

    // For 320 columns from 0 this is 159.5, midway between the two middle columns. SetBorders must
    // have run first.
    aliasxcenter = xcenter = view.fvrectx_adj + 0.5f * width;
    aliasycenter = ycenter = view.fvrecty_adj + 0.5f * height;
    // At 90 degrees the view is 2 wide at distance 1, so 320 columns give a scale of 160.
    aliasxscale = xscale = width / view.horizontal_fov;
    aliasyscale = yscale = pixelAspect * xscale;
    xscaleinv = 1 / xscale;
    yscaleinv = 1 / yscale;
    xscaleshrink = (width - PARTICLE_MARGIN) / view.horizontal_fov;
    yscaleshrink = pixelAspect * xscaleshrink;
    scale_for_mip = std::max(xscale, yscale);
}

void SetScreenEdges(const refdef_t& view, float pixelAspect)
{
    const float screenAspect =
        pixelAspect * static_cast<float>(view.vrect.width) / static_cast<float>(view.vrect.height);
    // An extent at distance 1, like horizontal_fov, not an angle.
    const float verticalFieldOfView = view.horizontal_fov / screenAspect;

    // Such a plane holds the eye and the view's border. With an extent of 2 and the axis centred,
    // the border lies at x = 1, z = 1, and the normal (-1, 0, 1) gives 0 there.
    screenedge[VIEW_LEFT] = {-1 / (view.horizontal_fov * view.x_origin), 0, 1};
    screenedge[VIEW_RIGHT] = {1 / (view.horizontal_fov * (1 - view.x_origin)), 0, 1};
    screenedge[VIEW_TOP] = {0, -1 / (verticalFieldOfView * view.y_origin), 1};
    screenedge[VIEW_BOTTOM] = {0, 1 / (verticalFieldOfView * (1 - view.y_origin)), 1};
    for (vec3_t& normal : screenedge)
        VectorNormalize(normal);
}

// A larger or narrower view shows a mesh larger, so the cheap method starts farther away.
void SetMeshDetail(const refdef_t& view)
{
    const double area = view.vrect.width * view.vrect.height;
    // Is 1 for 320 x 152 at 90 degrees. Four times the area doubles it, and so does halving the
    // extent.
    const auto res_scale =
        static_cast<float>(std::sqrt(area * (1 / REFERENCE_VIEW_AREA)) * 2 / static_cast<double>(view.horizontal_fov));
    r_aliastransition = res_scale * r_aliastransbase.value;
    r_resfudge = res_scale * r_aliastransadj.value;
}

// In a view 320 wide, particles are 1 to 4 pixels across.
void SetParticleLimits(const refdef_t& view, float pixelAspect)
{
    const int width = view.vrect.width;
    d_pix_min = std::max(width / 320, 1);
    d_pix_max = std::max(ToInt(width * 0.0125 + 0.5), 1);
    // Falls as the view widens: at 640 columns it is 6, with particles of 2 to 8 pixels.
    d_pix_shift = 8 - ToInt(width * 0.003125 + 0.5);
    d_y_aspect_shift = static_cast<double>(pixelAspect) > 1.4 ? 1 : 0;

    d_vrectx = view.vrect.x;
    d_vrecty = view.vrect.y;
    // The last column at which the largest particle still fits: 632 in a view of 640 from 0.
    // Below, its rows count double when d_y_aspect_shift is 1.
    d_vrectright_particle = view.vrect_right - d_pix_max;
    d_vrectbottom_particle = view.vrect_bottom - (d_pix_max << d_y_aspect_shift);
}

void D_ViewChanged(float pixelAspect)
{
    SetParticleLimits(r_refdef, pixelAspect);

    const int row_bytes = r_dowarp ? WARP_WIDTH : vid.row_bytes;
    // Depth rows keep the frame's width even when the pixels go to the warp buffer with its own
    // row length.
    d_zwidth = vid.width;
    for (int row = 0; row < vid.height; row++) {
        d_scantable[row] = row * row_bytes;
        zspantable[row] = d_pzbuffer + row * d_zwidth;
    }
}

} // namespace

// Changes no state. For 320 x 200 with 48 rows kept and a size of 50, it gives 160 x 100 at column
// 80, row 26, centred in the 152 free rows.
vrect_t R_SetVrect(const vrect_t& in, int lineadj)
{
    float size = std::min(scr_viewsize.value, FULL_VIEW_SIZE);
    if (cl.intermission != INTERMISSION_NONE) {
        size = FULL_VIEW_SIZE;
        lineadj = 0;
    }
    size *= 0.01f;

    int width = ToInt(size * static_cast<float>(in.width));
    if (width < MIN_VIEW_WIDTH) {
        width = MIN_VIEW_WIDTH;
        // The height follows the widened view: 96 of 320 columns is 0.3, so 60 of 200 rows.
        size = MIN_VIEW_WIDTH / static_cast<float>(in.width);
    }
    width &= ~7;

    // Never below the minimum height, because std::clamp needs its lower bound not to exceed the
    // upper.
    const int free_rows = std::max(in.height - lineadj, MIN_VIEW_HEIGHT);
    const int height = std::clamp(ToInt(size * static_cast<float>(in.height)), MIN_VIEW_HEIGHT, free_rows) & ~1;

    // Two eyes take alternate rows, so that each sees a frame half as high.
    const int eyes = lcd_x.value != 0 ? 2 : 1;
    return {(in.width - width) / 2, (free_rows - height) / (2 * eyes), width, height / eyes};
}

void R_ViewChanged(const vrect_t& in, int lineadj, float aspect)
{
    // FitViewToBuffer clears this after its own calls. Set from elsewhere, it makes the next view
    // work everything out again, warped if need be.
    r_viewchanged = true;
    r_fov_greater_than_90 = scr_fov.value > 90;

    // Half of fov_x in radians: 90 degrees gives pi / 4, whose tangent is 1. The angle has to stay
    // below 180, where the extent has no bound.
    const double half_angle = std::numbers::pi * static_cast<double>(r_refdef.fov_x * (1.0f / 360));
    r_refdef.horizontal_fov = static_cast<float>(2 * std::tan(half_angle));
    r_refdef.vrect = R_SetVrect(in, lineadj);

    SetBorders(r_refdef);
    SetProjection(r_refdef, aspect);
    R_SetFixedProjection();
    SetScreenEdges(r_refdef, aspect);
    SetMeshDetail(r_refdef);
    D_ViewChanged(aspect);
}

// Needs an earlier R_ViewChanged. The axes must be perpendicular and of length 1, or the normals
// lose their unit length.
frustum_t R_TransformFrustum(vec3_t eye, vec3_t right, vec3_t up, vec3_t forward)
{
    frustum_t frustum;
    for (int side = 0; side < VIEW_SIDES; side++) {
        const vec3_t edge = screenedge[side];
        // x is negated because screenedge counts it to the left, while the axis given here points
        // right.
        const vec3_t normal = -edge.x * right + edge.y * up + edge.z * forward;
        // The sides all meet in the eye, so its own distance along the normal is the plane's.
        frustum[side] = {normal, Dot(normal, eye)};
    }
    return frustum;
}
