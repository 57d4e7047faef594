// What the steps of one view share within the renderer, and the set-up that comes before them.

#pragma once

#include <array>

#include "model/brush.h"
#include "render/view.h"

// The leaf that holds the eye, in this view and in the one before. Null before a level's first view.
inline const bsp_leaf_t* r_viewleaf;
inline const bsp_leaf_t* r_oldviewleaf;

inline bool r_dowarp;              // the eye is under water: the view is drawn aside, and then warped into the frame
inline bool r_viewchanged;         // R_ViewChanged has run, and the next view must see whether its rectangle suits
inline bool r_fov_greater_than_90; // the weapon would look stretched

// Choosing a mip level: level i serves down to d_scalemip[i] pixels a texel.
inline float scale_for_mip;
inline std::array<float, MIP_LEVELS - 1> d_scalemip;
inline int d_minmip;

// For each side of the frustum, two corners of a box, as indexes into its six bounds (mins, then maxs).
struct box_corners_t {
    std::array<int, 3> innermost; // when this one is outside, so is the whole box
    std::array<int, 3> outermost; // when this one is inside, so is the whole box
};
inline std::array<box_corners_t, VIEW_SIDES> r_frustum_indexes;

// Clip flags have bit `1 << side` set for each side of the frustum that may still cut a thing.
constexpr int CLIP_ALL_SIDES = 15;
constexpr int CLIP_CULLED = 16; // it lies wholly outside

// The frustum of an eye with these axes, in whatever space they are given.
frustum_t R_TransformFrustum(vec3_t eye, vec3_t right, vec3_t up, vec3_t forward);

// Derives the frame's state from r_refdef. Under water the view is drawn into `r_warpbuffer`.
void R_SetupFrame(uint8_t* r_warpbuffer);

// Notes how deep the stack is now. R_RenderView insists on being called at about that depth.
void R_RecordStackStart();

void R_TimeRefresh_f();
