// The sky: two layers of cloud on a flattened dome that turns with the view but never comes nearer. The whole picture
// drifts, and the front layer drifts over the back one as fast again.

#include "render/world/sky.h"

#include <algorithm>
#include <optional>

#include "client/state.h"
#include "core/fixed.h"
#include "render/world/spans.h"

namespace {

constexpr int SKY_MASK = SKY_SIZE - 1;
constexpr uint8_t CLEAR_SKY = 0; // where the front layer lets the back one through

constexpr float skyspeed = 8;     // texels a second
constexpr float SKY_PERIOD = 512; // seconds after which it looks the same again

constexpr float DOME_FLATTENING = 3;
constexpr float DOME_RADIUS = 378; // texels

constexpr int SEGMENT_BITS = 5; // the ray is worked out every 32 pixels

using layer_t = uint8_t[SKY_SIZE][SKY_SIZE];
layer_t bottomsky; // the front layer
layer_t back_layer;

layer_t newsky;                  // the one over the other
std::optional<int> newsky_shift; // how far the front layer has drifted in it; none when it is out of date

float sky_drift; // texels

// The ray through a pixel, before it is scaled: DISTANCE ahead, and as far to the side at the edge of the view.
texel_t D_SkyScreenToTexel(int u, int v)
{
    constexpr float DISTANCE = 4096;
    const auto size = static_cast<float>(std::max(r_refdef.vrect.width, r_refdef.vrect.height));
    const float across = static_cast<float>(u - (vid.width >> 1)) * (2 * DISTANCE) / size;
    const float upward = static_cast<float>((vid.height >> 1) - v) * (2 * DISTANCE) / size;

    vec3_t ray = across * vright + upward * vup + DISTANCE * vpn;
    ray.z *= DOME_FLATTENING;
    VectorNormalize(ray);
    return {ToFixed<16>(DOME_RADIUS * ray.x + sky_drift), ToFixed<16>(DOME_RADIUS * ray.y + sky_drift)};
}

struct sky_cursor_t {
    int u, v;

    void Advance(int pixels) { u += pixels; }
    texel_t Texel(int32_t /*margin*/) const { return D_SkyScreenToTexel(u, v); }
};

} // namespace

// The left half of the texture is the front layer.
void R_InitSky(const texture_t& sky)
{
    for (int y = 0; y < SKY_SIZE; y++) {
        const uint8_t* row = sky.Texels(0) + y * 2 * SKY_SIZE;
        std::copy_n(row, SKY_SIZE, bottomsky[y]);
        std::copy_n(row + SKY_SIZE, SKY_SIZE, back_layer[y]);
    }
    newsky_shift.reset();
}

void R_SetSkyFrame()
{
    const auto periods = static_cast<float>(ToInt(cl.time / static_cast<double>(SKY_PERIOD)));
    const auto skytime = static_cast<float>(cl.time - static_cast<double>(periods * SKY_PERIOD));
    sky_drift = skyspeed * skytime;
}

void R_MakeSky()
{
    const int shift = ToInt(sky_drift);
    if (newsky_shift == shift)
        return;
    newsky_shift = shift;

    for (int y = 0; y < SKY_SIZE; y++) {
        uint8_t front[SKY_SIZE];
        const uint8_t* row = bottomsky[(y + shift) & SKY_MASK];
        std::rotate_copy(row, row + (shift & SKY_MASK), row + SKY_SIZE, front);
        for (int x = 0; x < SKY_SIZE; x++) {
            const uint8_t back = back_layer[y][x];
            newsky[y][x] = front[x] != CLEAR_SKY ? front[x] : back;
        }
    }
}

void D_DrawSkyScans8(const span_t* spans)
{
    const auto draw = [](uint8_t* pixels, int count, texel_t at, texel_t step) {
        for (int i = 0; i < count; i++, at.s += step.s, at.t += step.t)
            pixels[i] = newsky[at.t >> 16 & SKY_MASK][at.s >> 16 & SKY_MASK];
    };
    for (const span_t* span = spans; span; span = span->pnext)
        D_WalkSpan<SEGMENT_BITS>(*span, sky_cursor_t{span->u, span->v}, draw);
}
