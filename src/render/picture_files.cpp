// Pictures that have files of their own, the console's background among them. They live in the data cache, and are
// loaded again whenever it has evicted them.

#include <algorithm>
#include <cstring>

#include "core/cache.h"
#include "core/files.h"
#include "core/host_state.h"
#include "core/system.h"
#include "core/text.h"
#include "render/draw.h"
#include "render/font.h"
#include "render/vid.h"

namespace {

// Both ways in go through CachedFile, which finds or makes a path's entry in a fixed table and
// reads the file only when the cache no longer holds it. Draw_CachePic hands the bytes on as a
// picture, while the background is taken as bare pixels, stamped with a banner and scaled into the
// console's buffer. A pointer into the data is good only until the cache evicts it, so each draw
// asks anew.
constexpr int MAX_CACHED_PICS = 128;
constexpr size_t PICTURE_HEADER_BYTES = 8;

constexpr const char* BACKGROUND_PATH = "gfx/conback.lmp";
constexpr int BACKGROUND_WIDTH = 320; // whatever its header says
constexpr int BACKGROUND_HEIGHT = 200;

constexpr int BANNER_TOP = 186;
constexpr int BANNER_RIGHT_MARGIN = 11;
constexpr int BANNER_COLOR_OFFSET = 96;

struct cachepic_t {
    char name[128];
    cache_handle_t cache;
    // Cache_Check yields only an address, so the length is kept here to rebuild the span.
    size_t file_bytes;
};

cachepic_t menu_cachepics[MAX_CACHED_PICS];
int menu_numcachepics;

// Entries are appended and never removed, so a path keeps its slot and handle after an eviction. A
// 129th path is an error.
cachepic_t& EntryFor(const char* path)
{
    for (cachepic_t& entry : std::span(menu_cachepics, menu_numcachepics))
        if (std::strcmp(entry.name, path) == 0)
            return entry;

    if (menu_numcachepics == MAX_CACHED_PICS)
        Sys_Error("menu_numcachepics == MAX_CACHED_PICS");
    cachepic_t& entry = menu_cachepics[menu_numcachepics++];
    if (!CopyText(entry.name, path))
        Sys_Error("Draw_CachePic: the name %s is too long", path);
    return entry;
}

std::span<uint8_t> CachedFile(const char* path)
{
    cachepic_t& entry = EntryFor(path);
    if (void* data = Cache_Check(entry.cache))
        return {static_cast<uint8_t*>(data), entry.file_bytes};

    const loaded_file_t file = COM_LoadCacheFile(path, entry.cache);
    if (!file)
        Sys_Error("Draw_CachePic: failed to load %s", path);
    entry.file_bytes = file->size();
    return *file;
}

uint8_t* BackgroundPixels()
{
    const std::span<uint8_t> file = CachedFile(BACKGROUND_PATH);
    // 8 header bytes and 320 x 200 pixels make 64008. A longer file passes, and its tail goes
    // unused.
    if (file.size() < PICTURE_HEADER_BYTES + BACKGROUND_WIDTH * BACKGROUND_HEIGHT)
        Sys_Error("%s is smaller than %i x %i", BACKGROUND_PATH, BACKGROUND_WIDTH, BACKGROUND_HEIGHT);
    return file.data() + PICTURE_HEADER_BYTES;
}

// Into the picture itself, so that the banner is scaled with it.
void StampBanner(uint8_t* background)
{
    char text[32];
    FormatText(text, "(Pellar Kelvo) %4.2f", KELVO_VERSION);
    const int width = K_strlen(text) * GLYPH_SIZE;

    for (int y = 0; y < GLYPH_SIZE; y++) {
        // Steps back from the end of row 186 + y, so the text's last column is 308.
        uint8_t* dest = background + (BANNER_TOP + y + 1) * BACKGROUND_WIDTH - BANNER_RIGHT_MARGIN - width;
        for (int x = 0; x < width; x++) {
            const uint8_t color = GlyphRow(text[x / GLYPH_SIZE], y)[x % GLYPH_SIZE];
            if (color != FONT_TRANSPARENT_COLOR)
                dest[x] = color + BANNER_COLOR_OFFSET;
        }
    }
}

} // namespace

pic_t Draw_CachePic(const char* path)
{
    return SwapPic(CachedFile(path), path);
}

void Draw_ConsoleBackground(int lines)
{
    uint8_t* background = BackgroundPixels();
    // Repeated at each draw, because a copy loaded again after an eviction has no banner.
    StampBanner(background);

    const int width = vid.con_width;
    const int step = (BACKGROUND_WIDTH << 16) / width; // 16.16
    for (int y = 0; y < std::min(lines, vid.con_height); y++) {
        // The picture slides down with the console: with 100 lines of 200, row 0 shows source row
        // 100 and row 99 shows 199. Once lines exceeds con_height, y is the larger and the picture
        // stands still.
        const int source_row = std::max(vid.con_height - lines + y, y) * BACKGROUND_HEIGHT / vid.con_height;
        const uint8_t* source = background + source_row * BACKGROUND_WIDTH;
        uint8_t* dest = vid.con_buffer + y * vid.con_row_bytes;
        for (int x = 0; x < width; x++)
            dest[x] = source[x * step >> 16];
    }
}
