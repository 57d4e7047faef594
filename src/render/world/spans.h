// The span drawers. A texture coordinate is not linear over the screen, but divided by the depth it is. So the drawers
// step s/z, t/z and 1/z, divide every few pixels, and draw straight lines through the texture in between.

#pragma once

#include <algorithm>
#include <span>

#include "render/view.h"
#include "render/world/edge_list.h"

// One texture coordinate over a surface. In 16.16 texels it is divz / zi + adjust, held between 0 and `extent`.
struct texture_gradient_t {
    screen_plane_t divz; // measured from the eye
    int32_t adjust;
    int32_t extent;
};

struct gradients_t {
    texture_gradient_t s, t;
    screen_plane_t zi;
};

template <typename T>
struct fixed_screen_plane_t {
    T origin, stepu, stepv;

    T At(int u, int v) const { return origin + u * stepu + v * stepv; }
};

// A step of 1/z is multiplied by up to 1280 columns, and must still be right for a wall 8000 units away.
constexpr int ZI_BITS = 40;
using fixed_depth_t = fixed_screen_plane_t<int64_t>;

struct fixed_gradients_t {
    fixed_screen_plane_t<int32_t> sdivz, tdivz;
    fixed_depth_t zi;
    int texel_shift; // takes their quotient to 16.16
    int32_t sadjust, tadjust;
    int32_t bbextents, bbextentt;
};

fixed_depth_t D_ConvertDepthFxp(const screen_plane_t& zi);
fixed_gradients_t D_ConvertGradientsFxp(const gradients_t& gradients);

// These two use neither floating point nor a wide division.
void D_DrawSpans8(const span_t* spans, const fixed_gradients_t& gradients, const uint8_t* cacheblock, int cachewidth);
void D_DrawZSpans(const span_t* spans, const fixed_depth_t& zi);

void D_FillSpansSolid(const span_t* spans, uint8_t color);

// Water, from 64 x 64 texels.
void Turbulent8(const span_t* spans, const gradients_t& gradients, const uint8_t* texels);

// A place in a texture, or a step through one, in 16.16 texels.
struct texel_t {
    int32_t s, t;
};

// The walk along a span that the textured, water and sky drawers share. `cursor.Texel(margin)` is the exact place at
// the cursor's pixel, at least `margin` from the texture's start, and `cursor.Advance(pixels)` moves the cursor.
// `draw(pixels, count, start, step)` fills one segment.
template <int SEGMENT_BITS, typename Cursor, typename Draw>
[[gnu::always_inline]] inline void D_WalkSpan(const span_t& span, Cursor cursor, Draw draw)
{
    constexpr int SEGMENT = 1 << SEGMENT_BITS;
    const int whole_segments = (span.count - 1) >> SEGMENT_BITS;
    const int last_steps = (span.count - 1) & (SEGMENT - 1);

    // First the ends of the segments, then the pixels: apart, each loop fits the registers. A shift rounds a step down,
    // so a segment can undershoot its end by almost SEGMENT, and the ends keep that far from the texture's start.
    texel_t ends[MAX_FRAME_WIDTH / SEGMENT];
    texel_t start = cursor.Texel(0);
    for (texel_t& end : std::span(ends, whole_segments)) {
        cursor.Advance(SEGMENT);
        end = cursor.Texel(SEGMENT);
    }

    uint8_t* pixels = d_viewbuffer + d_scantable[span.v] + span.u;
    for (const texel_t end : std::span(ends, whole_segments)) {
        draw(pixels, SEGMENT, start, {(end.s - start.s) >> SEGMENT_BITS, (end.t - start.t) >> SEGMENT_BITS});
        pixels += SEGMENT;
        start = end;
    }

    // The last segment aims at its own last pixel: the one after it may lie off the face.
    texel_t step{};
    if (last_steps > 0) {
        cursor.Advance(last_steps);
        const texel_t end = cursor.Texel(SEGMENT);
        step = {(end.s - start.s) / last_steps, (end.t - start.t) / last_steps};
    }
    draw(pixels, last_steps + 1, start, step);
}
