// The two sine tables, and the screen warp. A wave moves by starting later in its table.

#include "render/warp.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "client/state.h"
#include "core/fixed.h"
#include "render/view.h"
#include "ui/screen.h"

namespace {

constexpr double WAVE_STEP = 2 * 3.14159 / WAVE_PERIOD; // radians from one entry to the next
constexpr double WAVE_SPEED = 20;                       // entries a second
constexpr int SURFACE_AMPLITUDE = 8 << 16;
constexpr int SCREEN_AMPLITUDE = 3;
constexpr int SCREEN_SWING = 2 * SCREEN_AMPLITUDE;

// Long enough to be read from any phase without wrapping.
int32_t sintable[WAVE_PERIOD + WAVE_PERIOD];
int32_t intsintable[WAVE_PERIOD + MAX_FRAME_WIDTH];

void FillWave(std::span<int32_t> table, int amplitude)
{
    for (size_t i = 0; i < table.size(); i++)
        table[i] = ToInt((std::sin(static_cast<double>(i) * WAVE_STEP) + 1) * amplitude);
}

int WavePhase()
{
    return ToInt(cl.time * WAVE_SPEED) & (WAVE_PERIOD - 1);
}

// For each row or column on the screen, the offset of the one in the warp buffer that it shows. The view is shrunk a
// little more than the two sizes ask, to leave room for the wave's swing.
void MapToSource(std::span<int> offsets, int screen_size, int source_start, int source_size, int stride)
{
    const auto source = static_cast<float>(source_size);
    const float factor = 1 / (source + SCREEN_SWING) * (source / static_cast<float>(screen_size) * source);
    for (int i = 0; i < screen_size + SCREEN_SWING; i++)
        offsets[i] = stride * (source_start + std::min(ToInt(factor * static_cast<float>(i)), source_size - 1));
}

} // namespace

void R_InitWarpTables()
{
    FillWave(sintable, SURFACE_AMPLITUDE);
    FillWave(intsintable, SCREEN_AMPLITUDE);
}

const int32_t* R_SurfaceWave()
{
    return sintable + WavePhase();
}

void D_WarpScreen()
{
    const vrect_t screen = scr_vrect;
    int rows[MAX_FRAME_HEIGHT + SCREEN_SWING];
    int columns[MAX_FRAME_WIDTH + SCREEN_SWING];
    MapToSource(rows, screen.height, r_refdef.vrect.y, r_refdef.vrect.height, screenwidth);
    MapToSource(columns, screen.width, r_refdef.vrect.x, r_refdef.vrect.width, 1);

    const int32_t* wave = intsintable + WavePhase();
    const uint8_t* source = d_viewbuffer;
    for (int v = 0; v < screen.height; v++) {
        uint8_t* pixels = vid.buffer + (screen.y + v) * vid.row_bytes + screen.x;
        const int* row = rows + v;
        const int* column = columns + wave[v];
#pragma GCC unroll 4
        for (int u = 0; u < screen.width; u++)
            pixels[u] = source[row[wave[u]] + column[u]];
    }
}
