// Water, slime and lava: an unlit texture in which each coordinate is displaced by a wave along the other.

#include "core/fixed.h"
#include "render/warp.h"
#include "render/world/spans.h"

namespace {

// Texture coordinates over depth, and one over depth, are linear across the screen, so they are
// evaluated at each span's start and then stepped. D_WalkSpan gets the cursor, which turns them
// into texel positions, and a callback that draws runs of pixels with the wave applied.
constexpr int SEGMENT_BITS = 4; // one perspective division every 16 pixels

float ValueAt(const screen_plane_t& plane, const span_t& span)
{
    return static_cast<float>(span.v) * plane.stepv + static_cast<float>(span.u) * plane.stepu + plane.origin;
}

struct water_cursor_t {
    const gradients_t& gradients;
    float sdivz, tdivz, zi;

    void Advance(int pixels)
    {
        sdivz += static_cast<float>(pixels) * gradients.s.divz.stepu;
        tdivz += static_cast<float>(pixels) * gradients.t.divz.stepu;
        zi += static_cast<float>(pixels) * gradients.zi.stepu;
    }

    texel_t Texel(int32_t margin) const
    {
        // The 65536 makes the products 16.16. With zi 0.5 and sdivz 5, z is 131072 and s is
        // 655360, which is 10.0, before the adjustment and the clamp.
        const float z = 65536 / zi;
        return {std::clamp(ToInt(z * sdivz) + gradients.s.adjust, margin, gradients.s.extent),
                std::clamp(ToInt(z * tdivz) + gradients.t.adjust, margin, gradients.t.extent)};
    }
};

// `r_turb_pbase` is the texture, and `r_turb_turb` the wave.
void D_TurbulentSpanPixels(uint8_t* r_turb_pdest, int r_turb_spancount, texel_t at, texel_t step,
                           const uint8_t* r_turb_pbase, const int32_t* r_turb_turb)
{
    // Both lookups use the undisplaced coordinates, so neither wave feeds into the other. The
    // masks wrap the wave index and the displaced texel, and need WAVE_PERIOD and WATER_SIZE to be
    // powers of two.
    for (int i = 0; i < r_turb_spancount; i++, at.s += step.s, at.t += step.t) {
        const int column = (at.s + r_turb_turb[at.t >> 16 & (WAVE_PERIOD - 1)]) >> 16 & (WATER_SIZE - 1);
        const int row = (at.t + r_turb_turb[at.s >> 16 & (WAVE_PERIOD - 1)]) >> 16 & (WATER_SIZE - 1);
        r_turb_pdest[i] = r_turb_pbase[row * WATER_SIZE + column];
    }
}

} // namespace

void Turbulent8(const span_t* spans, const gradients_t& gradients, const uint8_t* texels)
{
    // The wave is fetched once, so all spans of this call share it.
    const auto draw = [texels, wave = R_SurfaceWave()](uint8_t* pixels, int count, texel_t at, texel_t step) {
        D_TurbulentSpanPixels(pixels, count, at, step, texels, wave);
    };
    for (const span_t* span = spans; span; span = span->pnext) {
        const water_cursor_t cursor{gradients, ValueAt(gradients.s.divz, *span), ValueAt(gradients.t.divz, *span),
                                    ValueAt(gradients.zi, *span)};
        D_WalkSpan<SEGMENT_BITS>(*span, cursor, draw);
    }
}
