// The drawers of lit texture, of depth and of flat colour. Most of a frame's time is spent here.

#include "render/world/spans.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "render/world/wide.h"

namespace {

constexpr int SEGMENT_BITS = 3; // one perspective division every 8 pixels

// The perspective division is of 32-bit numbers, with these fraction bits. Its quotient has their difference.
constexpr int DIVIDEND_BITS = 30;
constexpr int DIVISOR_BITS = 22;
constexpr int MAX_RANGE_SHIFT = 16;

// The greatest magnitude that the plane has anywhere in the view.
float Reach(const screen_plane_t& plane)
{
    const float at_center = plane.origin + xcenter * plane.stepu + ycenter * plane.stepv;
    return std::abs(at_center) + std::abs(plane.stepu) * (r_refdef.fvrectright - xcenter) +
           std::abs(plane.stepv) * (r_refdef.fvrectbottom - ycenter);
}

// s/z and t/z fit the dividend up to a magnitude of 2. A wide view or a fine texture goes beyond that, and gives up
// this many fraction bits for the range.
int RangeShift(const gradients_t& gradients)
{
    constexpr float SAFE_MAGNITUDE = 1.99f;
    float reach = std::max(Reach(gradients.s.divz), Reach(gradients.t.divz));
    int shift = 0;
    while (reach > SAFE_MAGNITUDE && shift < MAX_RANGE_SHIFT) {
        reach *= 0.5f;
        shift++;
    }
    return shift;
}

// The origin lies outside the view and may not fit. It wraps, and the sums that lead into the view wrap back.
fixed_screen_plane_t<int32_t> ToDividend(const screen_plane_t& plane, int range_shift)
{
    const auto convert = [=](float value) {
        return static_cast<int32_t>(ToWideFixed<DIVIDEND_BITS>(value) >> range_shift);
    };
    return {convert(plane.origin), convert(plane.stepu), convert(plane.stepv)};
}

// A clamp for values that are seldom out of range: one comparison tests both ends.
int32_t Hold(int32_t value, int32_t low, int32_t high)
{
    if (static_cast<uint32_t>(value - low) <= static_cast<uint32_t>(high - low)) [[likely]]
        return value;
    return value < low ? low : high;
}

struct fixed_cursor_t {
    const fixed_gradients_t& gradients;
    int32_t sdivz, tdivz;
    int64_t zi;

    void Advance(int pixels)
    {
        sdivz += pixels * gradients.sdivz.stepu;
        tdivz += pixels * gradients.tdivz.stepu;
        zi += pixels * gradients.zi.stepu;
    }

    texel_t Texel(int32_t margin) const
    {
        const int32_t divisor = std::max(static_cast<int32_t>(zi >> (ZI_BITS - DIVISOR_BITS)), 1);
        const int32_t s = (sdivz / divisor << gradients.texel_shift) + gradients.sadjust;
        const int32_t t = (tdivz / divisor << gradients.texel_shift) + gradients.tadjust;
        return {Hold(s, margin, gradients.bbextents), Hold(t, margin, gradients.bbextentt)};
    }
};

// Two z-buffer entries as one word: the upper halves of two values of 2^31 / z.
uint32_t PackDepths(uint32_t first, uint32_t second)
{
    if constexpr (std::endian::native == std::endian::big)
        std::swap(first, second);
    return first >> 16 | (second & 0xFFFF0000);
}

// Writes whole words from an aligned entry on, and moves `entry` and `izi` past them.
template <uint32_t PAIRS>
void StoreDepthPairs(int16_t*& entry, uint32_t& izi, uint32_t step)
{
    uint32_t words[PAIRS];
    for (uint32_t i = 0; i < PAIRS; i++)
        words[i] = PackDepths(izi + 2 * i * step, izi + (2 * i + 1) * step);
    std::memcpy(std::assume_aligned<sizeof(uint32_t)>(entry), words, sizeof words);
    entry += 2 * PAIRS;
    izi += 2 * PAIRS * step;
}

} // namespace

fixed_depth_t D_ConvertDepthFxp(const screen_plane_t& zi)
{
    return {ToWideFixed<ZI_BITS>(zi.origin), ToWideFixed<ZI_BITS>(zi.stepu), ToWideFixed<ZI_BITS>(zi.stepv)};
}

fixed_gradients_t D_ConvertGradientsFxp(const gradients_t& gradients)
{
    const int range_shift = RangeShift(gradients);
    return {
        .sdivz = ToDividend(gradients.s.divz, range_shift),
        .tdivz = ToDividend(gradients.t.divz, range_shift),
        .zi = D_ConvertDepthFxp(gradients.zi),
        .texel_shift = 16 - (DIVIDEND_BITS - DIVISOR_BITS) + range_shift,
        .sadjust = gradients.s.adjust,
        .tadjust = gradients.t.adjust,
        .bbextents = gradients.s.extent,
        .bbextentt = gradients.t.extent,
    };
}

void D_DrawSpans8(const span_t* spans, const fixed_gradients_t& gradients, const uint8_t* cacheblock, int cachewidth)
{
    // A block has at most 65536 texels, so a texel's index fits in 16.16, where s can be added as it is.
    const uint32_t row_stride = cachewidth << 16;
    const auto draw = [=](uint8_t* pixels, int count, texel_t at, texel_t step) {
#pragma GCC unroll 8
        for (int i = 0; i < count; i++, at.s += step.s, at.t += step.t)
            pixels[i] = cacheblock[((at.t >> 16) * row_stride + at.s) >> 16];
    };

    const fixed_gradients_t local = gradients; // a copy stays in registers: no pixel can overwrite it
    for (const span_t* span = spans; span; span = span->pnext) {
        const int u = span->u;
        const int v = span->v;
        const fixed_cursor_t cursor{local, local.sdivz.At(u, v), local.tdivz.At(u, v), local.zi.At(u, v)};
        D_WalkSpan<SEGMENT_BITS>(*span, cursor, draw);
    }
}

void D_DrawZSpans(const span_t* spans, const fixed_depth_t& zi)
{
    constexpr int TO_IZI = ZI_BITS - 31; // `izi` is 2^31 / z, and its upper half is the entry

    const fixed_depth_t plane = zi;
    const auto step = static_cast<uint32_t>(plane.stepu >> TO_IZI);
    for (const span_t* span = spans; span; span = span->pnext) {
        int16_t* entry = zspantable[span->v] + span->u;
        auto count = static_cast<uint32_t>(span->count);
        auto izi = static_cast<uint32_t>(plane.At(span->u, span->v) >> TO_IZI);

        if (reinterpret_cast<uintptr_t>(entry) % sizeof(uint32_t) != 0) {
            *entry++ = static_cast<int16_t>(izi >> 16);
            izi += step;
            count--;
        }
        for (uint32_t blocks = count / 8; blocks != 0; blocks--)
            StoreDepthPairs<4>(entry, izi, step);
        if (count & 4)
            StoreDepthPairs<2>(entry, izi, step);
        if (count & 2)
            StoreDepthPairs<1>(entry, izi, step);
        if (count & 1)
            *entry = static_cast<int16_t>(izi >> 16);
    }
}

void D_FillSpansSolid(const span_t* spans, uint8_t color)
{
    for (const span_t* span = spans; span; span = span->pnext)
        std::memset(d_viewbuffer + d_scantable[span->v] + span->u, color, span->count);
}
