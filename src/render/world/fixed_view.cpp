// The integer arithmetic that takes a vertex of a brush model to the screen.

#include "render/world/fixed_view.h"

#include <algorithm>

#include "core/fixed.h"
#include "render/frame.h"
#include "render/world/wide.h"

namespace {

constexpr int SCALE_BITS = 23;
constexpr int FRACTION_BITS = 24; // of the part of an edge that a cut keeps

// These two limits keep every sum and product below within its type, whatever the eye and the field of view.
constexpr int EYE_LIMIT_BITS = VERTEX_BITS + 15;
constexpr int SCALE_LIMIT_BITS = SCALE_BITS + 14;

// Divided by a reciprocal, an offset gives 1/2048 unit along an axis of the view, and 1/128 unit from a side.
constexpr double AXIS_NUMERATOR = 256;
constexpr float SIDE_NUMERATOR = 4096;

constexpr int32_t MIN_RAW_DEPTH = 20; // in 1/2048 unit; what is nearer is projected as if it were this far

int64_t xscale_fxp, yscale_fxp; // with SCALE_BITS

// The view's centre and its borders, with SCREEN_BITS.
int64_t xcenter_fxp, ycenter_fxp;
int64_t r_refdef_fvrectx_adj_fxp, r_refdef_fvrectright_adj_fxp;
int64_t r_refdef_fvrecty_adj_fxp, r_refdef_fvrectbottom_adj_fxp;

// A component of 0 gives a reciprocal so large that its term vanishes. No reciprocal is ever 0.
template <std::floating_point F>
reciprocals_t Reciprocals(F numerator, vec3_t direction)
{
    reciprocals_t result;
    for (int axis = 0; axis < 3; axis++) {
        const int32_t reciprocal = ToInt(numerator / static_cast<F>(direction[axis]));
        result[axis] = reciprocal != 0 ? reciprocal : INT32_MAX;
    }
    return result;
}

int32_t DotByDivision(const wide_vector_t& offset, const reciprocals_t& direction)
{
    return static_cast<int32_t>(Quotient(offset[0], direction[0]) + Quotient(offset[1], direction[1]) +
                                Quotient(offset[2], direction[2]));
}

// How far from the view's centre a point lands along one axis.
int64_t ScreenOffset(const wide_vector_t& offset, const reciprocals_t& axis, int64_t scale, int32_t zfix)
{
    const int32_t in_view_space = DotByDivision(offset, axis) / 16; // 1/128 unit
    return in_view_space * Quotient(scale, static_cast<uint32_t>(zfix));
}

} // namespace

void R_SetFixedProjection()
{
    xscale_fxp = ToWideFixed<SCALE_BITS, SCALE_LIMIT_BITS>(xscale);
    yscale_fxp = ToWideFixed<SCALE_BITS, SCALE_LIMIT_BITS>(yscale);
    xcenter_fxp = ToWideFixed<SCREEN_BITS>(xcenter);
    ycenter_fxp = ToWideFixed<SCREEN_BITS>(ycenter);
    r_refdef_fvrectx_adj_fxp = ToWideFixed<SCREEN_BITS>(r_refdef.fvrectx_adj);
    r_refdef_fvrectright_adj_fxp = ToWideFixed<SCREEN_BITS>(r_refdef.fvrectright_adj);
    r_refdef_fvrecty_adj_fxp = ToWideFixed<SCREEN_BITS>(r_refdef.fvrecty_adj);
    r_refdef_fvrectbottom_adj_fxp = ToWideFixed<SCREEN_BITS>(r_refdef.fvrectbottom_adj);
}

fixed_view_t R_FixedView(const viewpoint_t& viewpoint)
{
    fixed_view_t view;
    for (int axis = 0; axis < 3; axis++)
        view.modelorg_fxp[axis] = ToWideFixed<VERTEX_BITS, EYE_LIMIT_BITS>(viewpoint.modelorg[axis]);
    view.vright_fxp = Reciprocals(AXIS_NUMERATOR, viewpoint.right);
    view.vup_fxp = Reciprocals(AXIS_NUMERATOR, viewpoint.up);
    view.vpn_fxp = Reciprocals(AXIS_NUMERATOR, viewpoint.forward);

    const frustum_t frustum = R_TransformFrustum(viewpoint.modelorg, viewpoint.right, viewpoint.up, viewpoint.forward);
    for (int side = 0; side < VIEW_SIDES; side++)
        view.view_clipplanes_fxp[side] = Reciprocals(SIDE_NUMERATOR, frustum[side].normal);
    return view;
}

int32_t R_SideDistance(const fixed_view_t& view, int side, const clip_point_t& point)
{
    return DotByDivision(point.offset, view.view_clipplanes_fxp[side]);
}

// Always measured from the inside, so that the two faces along an edge get the very same point.
clip_point_t R_SideCrossing(int side, const clip_point_t& inside, int32_t inside_distance, const clip_point_t& outside,
                            int32_t outside_distance)
{
    const int64_t kept = Quotient(int64_t{inside_distance} << FRACTION_BITS, inside_distance - outside_distance);

    clip_point_t crossing{inside.offset, (inside.on_sides & outside.on_sides) | 1 << side};
    for (int axis = 0; axis < 3; axis++)
        crossing.offset[axis] += (outside.offset[axis] - inside.offset[axis]) * kept >> FRACTION_BITS;
    return crossing;
}

screen_point_t R_ProjectFxp(const fixed_view_t& view, const clip_point_t& point)
{
    const int32_t zfix = std::max(DotByDivision(point.offset, view.vpn_fxp), MIN_RAW_DEPTH) >> 3; // 1/256 unit
    int64_t u = xcenter_fxp + ScreenOffset(point.offset, view.vright_fxp, xscale_fxp, zfix);
    int64_t v = ycenter_fxp - ScreenOffset(point.offset, view.vup_fxp, yscale_fxp, zfix);

    // The sides and the axes are rounded apart. A point that was cut to a side is put on that border, or a sliver of
    // background could show between the two.
    if (point.on_sides & 1 << VIEW_LEFT)
        u = r_refdef_fvrectx_adj_fxp;
    else if (point.on_sides & 1 << VIEW_RIGHT)
        u = r_refdef_fvrectright_adj_fxp;
    if (point.on_sides & 1 << VIEW_TOP)
        v = r_refdef_fvrecty_adj_fxp;
    else if (point.on_sides & 1 << VIEW_BOTTOM)
        v = r_refdef_fvrectbottom_adj_fxp;

    u = std::clamp(u, r_refdef_fvrectx_adj_fxp, r_refdef_fvrectright_adj_fxp);
    v = std::clamp(v, r_refdef_fvrecty_adj_fxp, r_refdef_fvrectbottom_adj_fxp);
    return {u, v, zfix, static_cast<int>((v + (1 << SCREEN_BITS) - 1) >> SCREEN_BITS)};
}
