// Draws a face's block one light cell at a time, column by column. The light is interpolated between the cell's four
// corners by additions alone, and each texel costs one look-up in the colour map.

#include "render/world/lit_block.h"

#include "render/vid.h"
#include "render/world/light_map.h"

namespace {

// One column of cells.
struct cell_column_t {
    int r_numvblocks; // how many there are

    const int32_t* r_lightptr; // the top left corner's light; the top right one's follows it
    int r_lightwidth;

    const uint8_t* pbasesource; // the column in the texture's first row
    int sourcetstep;            // the texture's width
    int source_height;
    int source_row; // where the column starts

    uint8_t* prowdestbase; // the column in the block's first row
    int surfrowbytes;
};

template <int MIP>
[[gnu::always_inline]] inline void DrawCellColumn(cell_column_t column)
{
    constexpr int SIZE_BITS = LIGHT_CELL_BITS - MIP;
    constexpr int SIZE = 1 << SIZE_BITS;
    const uint8_t* const colormap = vid.colormap;

    for (int cell = 0; cell < column.r_numvblocks; cell++) {
        int32_t lightleft = column.r_lightptr[0];
        int32_t lightright = column.r_lightptr[1];
        column.r_lightptr += column.r_lightwidth;
        const int32_t lightleftstep = (column.r_lightptr[0] - lightleft) >> SIZE_BITS;
        const int32_t lightrightstep = (column.r_lightptr[1] - lightright) >> SIZE_BITS;

        const uint8_t* source = column.pbasesource + column.source_row * column.sourcetstep;
        for (int y = 0; y < SIZE; y++) {
            const int32_t step = (lightleft - lightright) >> SIZE_BITS;
            int32_t light = lightright;
#pragma GCC unroll 16
            for (int x = SIZE - 1; x >= 0; x--, light += step)
                column.prowdestbase[x] = colormap[static_cast<uint32_t>(light & 0xFF00) + source[x]];

            source += column.sourcetstep;
            column.prowdestbase += column.surfrowbytes;
            lightleft += lightleftstep;
            lightright += lightrightstep;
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

void R_DrawSurface(const bsp_surface_t& face, const texture_t& texture, int surfmip, uint8_t* surfdat)
{
    block_lights_t blocklights;
    R_BuildBlockLights(face, blocklights);

    const int blocksize = 1 << (LIGHT_CELL_BITS - surfmip);
    cell_column_t column{
        .r_numvblocks = face.extents[1] >> LIGHT_CELL_BITS,
        .r_lightwidth = R_LightMapSize(face, 0),
        .sourcetstep = texture.width >> surfmip,
        .source_height = texture.height >> surfmip,
        .source_row = WrappedCell(face.tex_mins[1], texture.height) * blocksize,
        .surfrowbytes = face.extents[0] >> surfmip,
    };

    const int r_numhblocks = face.extents[0] >> LIGHT_CELL_BITS;
    int source_x = WrappedCell(face.tex_mins[0], texture.width) * blocksize;
    for (int i = 0; i < r_numhblocks; i++) {
        column.r_lightptr = &blocklights[i];
        column.pbasesource = texture.Texels(surfmip) + source_x;
        column.prowdestbase = surfdat + i * blocksize;
        COLUMN_DRAWERS[surfmip](column);

        source_x += blocksize;
        if (source_x >= column.sourcetstep)
            source_x = 0;
    }
}
