// Draws a face's block one light cell at a time, column by column. The light is interpolated between the cell's four
// corners by additions alone, and each texel costs one look-up in the colour map.

#include "render/world/lit_block.h"

#include "render/vid.h"
#include "render/world/light_map.h"

namespace {

// One column of cells.
struct cell_column_t {
    int cells;
    const int32_t* lights; // the top left corner's; the top right one follows it
    int light_width;

    const uint8_t* source; // the column in the texture's first row
    int source_width, source_height;
    int source_row; // where it starts

    uint8_t* dest;
    int dest_width;
};

template <int MIP>
[[gnu::always_inline]] inline void DrawCellColumn(cell_column_t column)
{
    constexpr int SIZE_BITS = LIGHT_CELL_BITS - MIP;
    constexpr int SIZE = 1 << SIZE_BITS;
    const uint8_t* const colormap = vid.colormap;

    for (int cell = 0; cell < column.cells; cell++) {
        int32_t left = column.lights[0];
        int32_t right = column.lights[1];
        column.lights += column.light_width;
        const int32_t left_step = (column.lights[0] - left) >> SIZE_BITS;
        const int32_t right_step = (column.lights[1] - right) >> SIZE_BITS;

        const uint8_t* source = column.source + column.source_row * column.source_width;
        for (int y = 0; y < SIZE; y++) {
            const int32_t step = (left - right) >> SIZE_BITS;
            int32_t light = right;
#pragma GCC unroll 16
            for (int x = SIZE - 1; x >= 0; x--, light += step)
                column.dest[x] = colormap[static_cast<uint32_t>(light & 0xFF00) + source[x]];

            source += column.source_width;
            column.dest += column.dest_width;
            left += left_step;
            right += right_step;
        }

        // A texture is a whole number of cells high, so it can only end between two.
        column.source_row += SIZE;
        if (column.source_row >= column.source_height)
            column.source_row = 0;
    }
}

// clang-format off
void R_LitBlock8Mip0(const cell_column_t& column) { DrawCellColumn<0>(column); }
void R_LitBlock8Mip1(const cell_column_t& column) { DrawCellColumn<1>(column); }
void R_LitBlock8Mip2(const cell_column_t& column) { DrawCellColumn<2>(column); }
void R_LitBlock8Mip3(const cell_column_t& column) { DrawCellColumn<3>(column); }
// clang-format on

constexpr void (*COLUMN_DRAWERS[MIP_LEVELS])(const cell_column_t&) = {R_LitBlock8Mip0, R_LitBlock8Mip1, R_LitBlock8Mip2,
                                                                      R_LitBlock8Mip3};

// The cell of a repeating texture, `size` texels long, that a texture coordinate falls in.
int WrappedCell(int coordinate, int size)
{
    const int cells = size >> LIGHT_CELL_BITS;
    return ((coordinate >> LIGHT_CELL_BITS) % cells + cells) % cells;
}

} // namespace

void R_DrawSurface(const bsp_surface_t& face, const texture_t& texture, int mip, uint8_t* texels)
{
    block_lights_t blocklights;
    R_BuildBlockLights(face, blocklights);

    const int cell_size = 1 << (LIGHT_CELL_BITS - mip);
    cell_column_t column{
        .cells = face.extents[1] >> LIGHT_CELL_BITS,
        .light_width = R_LightMapSize(face, 0),
        .source_width = texture.width >> mip,
        .source_height = texture.height >> mip,
        .source_row = WrappedCell(face.tex_mins[1], texture.height) * cell_size,
        .dest_width = face.extents[0] >> mip,
    };

    int source_x = WrappedCell(face.tex_mins[0], texture.width) * cell_size;
    for (int i = 0; i < face.extents[0] >> LIGHT_CELL_BITS; i++) {
        column.lights = &blocklights[i];
        column.source = texture.Texels(mip) + source_x;
        column.dest = texels + i * cell_size;
        COLUMN_DRAWERS[mip](column);

        source_x += cell_size;
        if (source_x >= column.source_width)
            source_x = 0;
    }
}
