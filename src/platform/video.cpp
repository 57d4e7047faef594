// The video driver. Everything is drawn into an 8-bit SDL surface, which each update converts, through its palette,
// onto a 16-bit full-screen display of the same size.

#include "platform/video.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "core/arguments.h"
#include "core/byte_reader.h"
#include "core/hunk.h"
#include "core/system.h"
#include "core/text.h"
#include "render/vid.h"
#include "render/warp.h"
#include "render/world/surface_cache.h"

namespace {

struct frame_size_t {
    int width;
    int height;
};

constexpr frame_size_t DEFAULT_SIZE = {400, 240};
constexpr frame_size_t SMALLEST_SIZE = {96, 50}; // a view of 96 x 2 above the 48 rows of the status bar
constexpr frame_size_t LARGEST_SIZE = {MAX_FRAME_WIDTH, MAX_FRAME_HEIGHT};

constexpr int DISPLAY_BITS = 16;
constexpr int PALETTE_COLORS = 256;
constexpr float PIXEL_ASPECT = 1.3f;
constexpr int FULLBRIGHT_WORD_OFFSET = 8192; // in the colour map

// We own `frame` and must free it. `display` belongs to SDL, which releases it in SDL_Quit.
SDL_Surface* frame;
SDL_Surface* display;

frame_size_t RequestedSize()
{
    const int option = COM_CheckParm("-winsize");
    if (option == 0)
        return DEFAULT_SIZE;
    // Both numbers must follow the option: with -winsize at index 1, com_argc has to be at least
    // 4.
    if (option + 2 >= com_argc)
        Sys_Error("VID: -winsize <width> <height>\n");

    const frame_size_t size = {K_atoi(com_argv[option + 1]), K_atoi(com_argv[option + 2])};
    if (size.width < SMALLEST_SIZE.width || size.width > LARGEST_SIZE.width || size.height < SMALLEST_SIZE.height ||
        size.height > LARGEST_SIZE.height)
        Sys_Error("VID: Bad window width/height\n");
    return size;
}

// Sets `frame` and `display`, or ends in Sys_Error. The palette and `vid` can be filled in only
// after this.
void OpenDisplay(frame_size_t size)
{
    frame = SDL_CreateRGBSurface(SDL_SWSURFACE, size.width, size.height, 8, 0, 0, 0, 0);
    if (frame)
        display = SDL_SetVideoMode(size.width, size.height, DISPLAY_BITS, SDL_FULLSCREEN | SDL_HWSURFACE);
    // `display` is still null if the frame could not be created, so this one test catches either
    // failure.
    if (!display)
        Sys_Error("VID: Couldn't set video mode: %s\n", SDL_GetError());
    SDL_WM_SetCaption("sdlkelvo", "sdlkelvo");
    SDL_ShowCursor(SDL_DISABLE);
}

// The view and the console share the frame's pixels, so whatever is drawn later covers what was
// there. `host_colormap` must be loaded before this runs.
void DescribeFrame()
{
    vid.buffer = vid.con_buffer = static_cast<uint8_t*>(frame->pixels);
    // SDL may pad its rows, so the step from one row to the next is the pitch and not the width.
    vid.row_bytes = vid.con_row_bytes = frame->pitch;
    vid.width = vid.con_width = frame->w;
    vid.height = vid.con_height = frame->h;
    vid.aspect = PIXEL_ASPECT;
    vid.num_pages = 1;
    vid.max_warp_width = WARP_WIDTH;
    vid.max_warp_height = WARP_HEIGHT;
    vid.colormap = host_colormap;

    // The word holds the number of colours that are not fullbright: a stored 224 would give a
    // count of 32.
    byte_reader_t word({host_colormap + FULLBRIGHT_WORD_OFFSET, sizeof(uint32_t)}, "gfx/colormap.lmp");
    vid.fullbright_count = static_cast<int>(PALETTE_COLORS - word.U32());
}

// The z-buffer and the surface cache share one block, in that order.
void AllocRendererMemory(frame_size_t size)
{
    // Two bytes a pixel: the default 400 x 240 takes 192000 bytes, and the surface cache starts
    // that far into the block.
    const int depth_bytes = size.width * size.height * static_cast<int>(sizeof(*d_pzbuffer));
    const int cache_bytes = D_SurfaceCacheForRes(size.width, size.height);
    void* block = Hunk_HighAllocName(depth_bytes + cache_bytes, "video");
    if (!block)
        Sys_Error("Not enough memory for video mode\n");
    d_pzbuffer = static_cast<int16_t*>(block);
    D_InitCaches(static_cast<uint8_t*>(block) + depth_bytes, cache_bytes);
}

} // namespace

// The order matters: the palette is set on the surface that OpenDisplay creates, and DescribeFrame
// reads that surface's pixels and pitch.
void VID_Init(const uint8_t* palette)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) < 0)
        Sys_Error("VID: Couldn't load SDL: %s", SDL_GetError());

    const frame_size_t size = RequestedSize();
    OpenDisplay(size);
    VID_SetPalette(palette);
    DescribeFrame();
    AllocRendererMemory(size);
}

void VID_Shutdown()
{
    SDL_FreeSurface(frame);
    // Clearing `frame` makes a later D_BeginDirectRect return early instead of writing to freed
    // pixels.
    frame = display = nullptr;
    SDL_Quit();
}

// Reads 768 bytes. Only the frame has a palette, so new colours reach the screen with the next
// VID_Update, which converts the pixels again.
void VID_SetPalette(const uint8_t* palette)
{
    SDL_Color colors[PALETTE_COLORS];
    for (SDL_Color& color : colors) {
        color = {palette[0], palette[1], palette[2]};
        palette += 3;
    }
    SDL_SetColors(frame, colors, 0, PALETTE_COLORS);
}

void VID_ShiftPalette(const uint8_t* palette)
{
    VID_SetPalette(palette);
}

void VID_Update(const vrect_t* /*changed*/)
{
    SDL_BlitSurface(frame, nullptr, display, nullptr);
    // Four zeros stand for the whole display.
    SDL_UpdateRect(display, 0, 0, 0, 0);
}

void D_BeginDirectRect(int x, int y, const uint8_t* bitmap, int width, int height)
{
    if (!frame)
        return;
    // In a frame 400 wide, -1 becomes 398. An x that is still negative after this is cut off
    // below.
    if (x < 0)
        x += frame->w - 1;

    const int left = std::max(x, 0);
    const int right = std::min(x + width, frame->w);
    if (left >= right)
        return;
    auto* pixels = static_cast<uint8_t*>(frame->pixels);
    // The source skips whatever was cut: with y at -4, row 0 of the frame takes row 4 of the
    // bitmap. The bitmap's rows are `width` bytes apart, the frame's are a pitch apart.
    for (int row = std::max(y, 0); row < std::min(y + height, frame->h); row++)
        std::memcpy(pixels + row * frame->pitch + left, bitmap + (row - y) * width + (left - x), right - left);
}

// SDL updates rectangles of the display only, never of a surface in memory: this one shows with the next frame.
void D_EndDirectRect(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
