// The 3D renderer as the client, the screen and the host see it: say where the eye is, and have the view drawn.

#pragma once

#include "core/vec3.h"
#include "render/entity.h"
#include "render/vid.h"

struct texture_t;

// The view. Pixel column c has its centre at u = c, so the rectangle's borders lie half a pixel before its first
// column and row, and half a pixel past its last: those are the values that end in _adj.
struct refdef_t {
    // From the caller.
    vec3_t view_org;
    vec3_t view_angles;
    float fov_x, fov_y; // degrees; the vertical extent follows from the aspect, not from fov_y

    // From R_ViewChanged.
    vrect_t vrect;
    int vrect_right, vrect_bottom; // the first column and row past the view
    vrect_t alias_vrect;           // the rectangle that meshes are clipped to
    int alias_vrect_right, alias_vrect_bottom;
    float fvrectx, fvrecty, fvrectright, fvrectbottom;
    float fvrectx_adj, fvrecty_adj, fvrectright_adj, fvrectbottom_adj;
    int32_t vrect_x_adj_shift20, vrect_right_adj_shift20; // the limits of a screen edge's u
    float horizontal_fov;                                 // the view's width at distance 1
    float x_origin, y_origin;                             // where the view's axis crosses it, from 0 to 1

    // From R_SetupFrame.
    int ambient_light;
};

inline refdef_t r_refdef;

// The eye and its axes, as last drawn.
inline vec3_t r_origin;
inline vec3_t vpn, vright, vup;

inline bool r_cache_thrash; // the last view needed more lit texture than the surface cache holds

void R_Init();

// After a level's models have been loaded.
void R_NewMap();

// Takes a level's sky from a texture of 256 x 128 texels.
void R_InitSky(const texture_t& sky);

// Where in a frame the view lies, given "viewsize" and the rows that the status bar keeps for itself.
vrect_t R_SetVrect(const vrect_t& in, int lineadj);

// After the view's size, r_refdef.fov_x or the video mode has changed. `aspect` is a pixel's height over its width.
void R_ViewChanged(const vrect_t& in, int lineadj, float aspect);

// Marks the faces that the dynamic lights reach. Comes before R_RenderView.
void R_PushDlights();

void R_RenderView();

// Links a static entity into the leaves that it touches, so that it is drawn whenever one of them is.
void R_AddEfrags(entity_t& entity);
void R_RemoveEfrags(entity_t& entity);

// Around all drawing, for a frame that would have to be locked. Ours never has to.
inline void D_EnableBackBufferAccess() {}
inline void D_DisableBackBufferAccess() {}
