// Across the screen s/z, t/z and 1/z change linearly. They are divided out every eighth pixel, and s and t are stepped
// in 16.16 between.

#include "render/effects/sprite_fill.h"

#include <algorithm>

#include "core/fixed.h"
#include "render/view.h"

namespace {

constexpr int SEGMENT_SHIFT = 3;
constexpr int SEGMENT = 1 << SEGMENT_SHIFT;
constexpr int ROUND_UP = 0xFFFF; // in 16.16

// A value that changes linearly across the screen.
struct gradient_t {
    float stepu, stepv, origin;

    float At(int u, int v) const { return static_cast<float>(v) * stepv + static_cast<float>(u) * stepu + origin; }
};

// One coordinate of the picture.
struct texel_axis_t {
    gradient_t over_z;
    int adjust; // 16.16: puts the middle of the picture on the sprite's origin
    int extent; // 16.16: the largest that is inside the picture

    int Texel(float value_over_z, float z, int least) const
    {
        return std::clamp(ToInt(value_over_z * z) + adjust, least, extent);
    }
};

struct sprite_gradients_t {
    texel_axis_t s, t;
    gradient_t zi;
};

// `axis` is in view space.
gradient_t GradientAlong(vec3_t axis, float scale)
{
    const float stepu = axis.x * xscaleinv * scale;
    const float stepv = -axis.y * yscaleinv * scale;
    return {stepu, stepv, axis.z * scale - xcenter * stepu - ycenter * stepv};
}

texel_axis_t TexelAxis(vec3_t axis, vec3_t eye, int size)
{
    const int eye_texel = ToInt(static_cast<double>(Dot(eye, axis) * 65536) + 0.5);
    return {GradientAlong(axis, 1), eye_texel + ((size >> 1) << 16), (size << 16) - 1};
}

sprite_gradients_t D_SpriteSetupGradients(const spritedesc_t& sprite)
{
    const vec3_t eye = TransformVector(sprite.modelorg);
    return {
        .s = TexelAxis(TransformVector(sprite.axes.right), eye, sprite.pspriteframe.width),
        .t = TexelAxis(-TransformVector(sprite.axes.up), eye, sprite.pspriteframe.height),
        .zi = GradientAlong(TransformVector(sprite.axes.forward), -1 / sprite.EyeDistance()),
    };
}

// Each pixel's centre lies on whole numbers, so this is the first row or column that is not before `coordinate`.
int FirstPixelFrom(float coordinate)
{
    return ToInt(std::ceil(coordinate));
}

// A coordinate that is not a number becomes the lower limit.
void Hold(std::span<sprite_point_t> points, sprite_point_t low, sprite_point_t high)
{
    for (sprite_point_t& point : points) {
        point.u = point.u > low.u ? std::min(point.u, high.u) : low.u;
        point.v = point.v > low.v ? std::min(point.v, high.v) : low.v;
    }
}

// The outline on the screen, with the numbers of its highest and lowest points.
struct outline_t {
    std::span<sprite_point_t> points;
    int top, bottom;
};

using row_columns_t = std::array<int16_t, MAX_FRAME_HEIGHT>;

// Each row runs from its left column up to its right one, which is left out.
struct sprite_spans_t {
    int first_row, end_row;
    row_columns_t left, right;
};

// Notes the column at which each row meets one side of the outline. Either way round leads from the top to the bottom,
// and so meets every row between them.
void WalkEdges(const outline_t& outline, int direction, row_columns_t& columns)
{
    const int count = std::ssize(outline.points);
    for (int i = outline.top; i != outline.bottom;) {
        const sprite_point_t from = outline.points[i];
        i = (i + direction + count) % count;
        const sprite_point_t to = outline.points[i];
        const int first_row = FirstPixelFrom(from.v);
        const int end_row = FirstPixelFrom(to.v);
        if (first_row >= end_row)
            continue;

        const float slope = (to.u - from.u) / (to.v - from.v);
        const int step = ToFixed<16>(slope);
        int u = ToFixed<16>(from.u + slope * (static_cast<float>(first_row) - from.v)) + ROUND_UP;
        for (int v = first_row; v < end_row; v++, u += step)
            columns[v] = static_cast<int16_t>(std::clamp(u >> 16, r_refdef.vrect.x, r_refdef.vrect_right));
    }
}

void D_SpriteWalkLeftEdges(const outline_t& outline, sprite_spans_t& spans)
{
    WalkEdges(outline, -1, spans.left);
}

// Moves the outline's points inside the view's borders, so it comes second.
void D_SpriteWalkRightEdges(const outline_t& outline, sprite_spans_t& spans)
{
    Hold(outline.points, {r_refdef.fvrectx_adj, r_refdef.fvrecty_adj},
         {r_refdef.fvrectright_adj, r_refdef.fvrectbottom_adj});
    WalkEdges(outline, 1, spans.right);
}

// Where a row of pixels has got to, or its step to the next pixel. All are 16.16.
struct cursor_t {
    int s, t, zi;
};

void FillSegment(const sprite_frame_t& frame, cursor_t at, cursor_t step, std::span<uint8_t> pixels, int16_t* depth)
{
    const uint8_t* const picture = frame.pixels;
    const int width = frame.width;
    for (uint8_t& pixel : pixels) {
        const uint8_t texel = picture[(at.t >> 16) * width + (at.s >> 16)];
        if (texel != TRANSPARENT_COLOR && *depth <= at.zi >> 16) {
            *depth = static_cast<int16_t>(at.zi >> 16);
            pixel = texel;
        }
        depth++;
        at = {at.s + step.s, at.t + step.t, at.zi + step.zi};
    }
}

void FillSpan(const sprite_frame_t& frame, const sprite_gradients_t& g, int v, int u, int end)
{
    float sdivz = g.s.over_z.At(u, v);
    float tdivz = g.t.over_z.At(u, v);
    float zi = g.zi.At(u, v);
    float z = 65536 / zi;
    cursor_t at{g.s.Texel(sdivz, z, 0), g.t.Texel(tdivz, z, 0), ToFixed<31>(zi)};
    const int zistep = ToFixed<31>(g.zi.stepu);

    for (; u < end; u += SEGMENT) {
        // The last segment aims at its own last pixel, which is still inside the outline.
        const bool last = end - u <= SEGMENT;
        const int count = last ? end - u : SEGMENT;
        const int ahead = last ? count - 1 : SEGMENT;
        sdivz += g.s.over_z.stepu * static_cast<float>(ahead);
        tdivz += g.t.over_z.stepu * static_cast<float>(ahead);
        zi += g.zi.stepu * static_cast<float>(ahead);
        z = 65536 / zi;

        // A step that is rounded down must not pass the picture's start, so the aim stays a little inside.
        const cursor_t next{g.s.Texel(sdivz, z, SEGMENT), g.t.Texel(tdivz, z, SEGMENT), at.zi + zistep * SEGMENT};
        const auto per_pixel = [&](int change) { return last ? change / std::max(ahead, 1) : change >> SEGMENT_SHIFT; };
        FillSegment(frame, at, {per_pixel(next.s - at.s), per_pixel(next.t - at.t), zistep},
                    {d_viewbuffer + d_scantable[v] + u, static_cast<size_t>(count)}, zspantable[v] + u);
        at = next;
    }
}

void D_SpriteFillSpans(const sprite_frame_t& frame, const sprite_gradients_t& gradients, const sprite_spans_t& spans)
{
    for (int v = spans.first_row; v < spans.end_row; v++) {
        if (spans.left[v] < spans.right[v])
            FillSpan(frame, gradients, v, spans.left[v], spans.right[v]);
    }
}

} // namespace

// The outline was clipped in the world, so it passes the view's borders only by rounding, or very close to the eye.
void D_DrawSprite(const spritedesc_t& sprite, std::span<sprite_point_t> points)
{
    constexpr float SLACK = 0.99f; // a point this far before the view's first pixel still rounds up to it
    Hold(points, {r_refdef.fvrectx - SLACK, r_refdef.fvrecty - SLACK}, {r_refdef.fvrectright, r_refdef.fvrectbottom});
    const int top = std::ranges::min_element(points, {}, &sprite_point_t::v) - points.begin();
    const int bottom = std::ranges::max_element(points, {}, &sprite_point_t::v) - points.begin();
    const outline_t outline{points, top, bottom};

    sprite_spans_t spans;
    spans.first_row = FirstPixelFrom(points[top].v);
    spans.end_row = FirstPixelFrom(points[bottom].v);
    if (spans.first_row >= spans.end_row)
        return;

    D_SpriteWalkLeftEdges(outline, spans);
    D_SpriteWalkRightEdges(outline, spans);
    D_SpriteFillSpans(sprite.pspriteframe, D_SpriteSetupGradients(sprite), spans);
}
