// What every drawer shares: the projection, the frustum, and the buffers that are drawn into. Only the renderer's
// set-up writes these.

#pragma once

#include <array>

#include "render/render.h"

// The projection. A point (x, y, z) of view space lands at u = xcenter + xscale * x / z, v = ycenter - yscale * y / z.
inline float xcenter, ycenter;
inline float xscale, yscale;
inline float xscaleinv, yscaleinv;
inline float xscaleshrink, yscaleshrink; // for particles: the scales of a view six pixels narrower
inline float aliasxcenter, aliasycenter, aliasxscale, aliasyscale;

// A mesh that is farther than r_aliastransition + r_resfudge * its size is drawn by subdivision.
inline float r_aliastransition, r_resfudge;
constexpr bool r_recursiveaffinetriangles = true;

// From a direction in the world to view space: x is right, y up and z forward.
inline vec3_t TransformVector(vec3_t in)
{
    return {Dot(in, vright), Dot(in, vup), Dot(in, vpn)};
}

// A side of the frustum. Points with Dot(point, normal) >= dist are inside.
struct clipplane_t {
    vec3_t normal;
    float dist;
};

enum view_side_t { VIEW_LEFT, VIEW_RIGHT, VIEW_TOP, VIEW_BOTTOM, VIEW_SIDES };
using frustum_t = std::array<clipplane_t, VIEW_SIDES>;

inline frustum_t view_clipplanes; // in the world

// The pixels being drawn: the frame, or under water the warp buffer. Only r_refdef.vrect may be touched, here and in
// the z-buffer.
inline uint8_t* d_viewbuffer;
inline int screenwidth; // bytes from one row to the next
inline int d_zwidth;    // entries from one row of d_pzbuffer to the next

inline int d_scantable[MAX_FRAME_HEIGHT];     // each row's offset in d_viewbuffer
inline int16_t* zspantable[MAX_FRAME_HEIGHT]; // each row of d_pzbuffer

// A particle is a square of (32768 / z) >> d_pix_shift pixels, held between the two limits. Its top left corner must
// lie in the rectangle given here, ends included.
inline int d_pix_min, d_pix_max, d_pix_shift;
inline int d_y_aspect_shift; // 1 doubles its height
inline int d_vrectx, d_vrecty, d_vrectright_particle, d_vrectbottom_particle;

inline int r_framecount;    // views drawn
inline int r_amodels_drawn; // meshes drawn in this one
