// The cache is one area, filled in a ring: a new block goes where the last one ended, and evicts whatever is in its
// way. There is no search and no free list. A face learns of an eviction by finding its slot empty.

#include "render/world/surface_cache.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <new>

#include "client/state.h"
#include "core/arguments.h"
#include "core/console.h"
#include "core/system.h"
#include "core/text.h"
#include "render/reports.h"
#include "render/view.h"
#include "render/world/light.h"
#include "render/world/light_map.h"
#include "render/world/lit_block.h"

namespace {

// The default size: this much for a frame of up to so many pixels, and more for each further pixel.
constexpr int BASE_CACHE_BYTES = 600 * 1024;
constexpr int BASE_FRAME_PIXELS = 320 * 200;
constexpr int BYTES_PER_EXTRA_PIXEL = 3;

constexpr int HEADER_BYTES = sizeof(surfcache_t);
constexpr int BLOCK_ALIGNMENT = alignof(surfcache_t);
constexpr int MAX_SLACK = 256;            // a larger remainder becomes a block of its own
constexpr uint8_t GUARD[] = {0, 1, 2, 3}; // follows the area

surfcache_t* sc_base;
int sc_size;
surfcache_t* sc_rover; // where the next block goes; null at the very end

// A view that takes the rover all the way round has evicted blocks that it needs itself.
surfcache_t* d_initial_rover;
bool d_roverwrapped;

uint8_t* Bytes(surfcache_t* block)
{
    return reinterpret_cast<uint8_t*>(block);
}

surfcache_t* MakeFreeBlock(void* place, int size, surfcache_t* next)
{
    return new (place) surfcache_t{.next = next, .size = size};
}

void Evict(surfcache_t& block)
{
    if (block.owner)
        *block.owner = nullptr;
    block.owner = nullptr;
}

void D_CheckCacheGuard()
{
    if (std::memcmp(Bytes(sc_base) + sc_size, GUARD, sizeof GUARD) != 0)
        Sys_Error("D_CheckCacheGuard: failed");
}

// Makes the block at the rover at least `size` bytes long, and moves the rover past it.
surfcache_t& TakeBlock(int size)
{
    surfcache_t& block = *sc_rover;
    Evict(block);
    while (block.size < size) {
        if (!block.next)
            Sys_Error("D_SCAlloc: hit the end of memory");
        Evict(*block.next);
        block.size += block.next->size;
        block.next = block.next->next;
    }

    if (block.size - size > MAX_SLACK) {
        block.next = MakeFreeBlock(Bytes(&block) + size, block.size - size, block.next);
        block.size = size;
    }
    sc_rover = block.next;
    return block;
}

surfcache_t& D_SCAlloc(int width, int texel_count)
{
    if (width < 0 || width > MAX_LIT_EXTENT)
        Sys_Error("D_SCAlloc: bad cache width %d\n", width);
    if (texel_count < 1 || texel_count > MAX_LIT_EXTENT * MAX_LIT_EXTENT)
        Sys_Error("D_SCAlloc: bad cache size %d\n", texel_count);
    const int size = (HEADER_BYTES + texel_count + BLOCK_ALIGNMENT - 1) & -BLOCK_ALIGNMENT;
    if (size > sc_size)
        Sys_Error("D_SCAlloc: %i > cache size", size);

    const bool wraps = sc_rover && Bytes(sc_rover) - Bytes(sc_base) > sc_size - size;
    if (wraps || !sc_rover)
        sc_rover = sc_base;
    surfcache_t& block = TakeBlock(size);
    block.width = width;

    if (d_roverwrapped && (wraps || std::greater_equal{}(sc_rover, d_initial_rover)))
        r_cache_thrash = true;
    d_roverwrapped |= wraps;

    D_CheckCacheGuard();
    return block;
}

const texture_t& R_TextureAnimation(const texture_t& base, int entity_frame)
{
    constexpr int MAX_STEPS = 100;

    const texture_t* texture = entity_frame != 0 && base.anim_alt ? base.anim_alt : &base;
    if (texture->anim_cycle == 0)
        return *texture;

    const int moment = R_TenthInCycle(texture->anim_cycle);
    for (int steps = 0; moment < texture->anim_start || moment >= texture->anim_end; steps++) {
        texture = texture->anim_next;
        if (!texture)
            Sys_Error("R_TextureAnimation: broken cycle");
        if (steps == MAX_STEPS)
            Sys_Error("R_TextureAnimation: infinite cycle");
    }
    return *texture;
}

} // namespace

int D_SurfaceCacheForRes(int width, int height)
{
    if (const char* kilobytes = COM_ParmValue("-surfcachesize"))
        return std::clamp(K_atoi(kilobytes), 0, INT_MAX / 2048) * 1024; // the caller adds its own buffers to this
    return BASE_CACHE_BYTES + BYTES_PER_EXTRA_PIXEL * std::max(width * height - BASE_FRAME_PIXELS, 0);
}

void D_InitCaches(void* buffer, int size)
{
    Con_Printf("%ik surface cache\n", size / 1024);

    auto room = static_cast<size_t>(std::max(size, 0));
    if (!std::align(BLOCK_ALIGNMENT, HEADER_BYTES + sizeof GUARD, buffer, room))
        Sys_Error("D_InitCaches: no room for a surface cache in %i bytes", size);

    sc_size = static_cast<int>(room - sizeof GUARD);
    sc_rover = sc_base = MakeFreeBlock(buffer, sc_size, nullptr);
    std::memcpy(Bytes(sc_base) + sc_size, GUARD, sizeof GUARD);
}

void D_FlushCaches()
{
    if (!sc_base)
        return;
    for (surfcache_t* block = sc_base; block; block = block->next)
        Evict(*block);
    sc_rover = MakeFreeBlock(sc_base, sc_size, nullptr);
}

void D_BeginCacheFrame()
{
    d_initial_rover = sc_rover;
    d_roverwrapped = false;
    r_cache_thrash = false;
}

surfcache_t& D_CacheSurface(bsp_surface_t& face, int mip, int entity_frame)
{
    const texture_t& texture = R_TextureAnimation(*face.texinfo->texture, entity_frame);
    const bool dlight = face.dlight_frame == r_framecount;
    std::array<int, MAX_FACE_STYLES> lightadj;
    std::ranges::transform(face.styles, lightadj.begin(), [](uint8_t style) { return d_lightstylevalue[style]; });

    surfcache_t*& slot = face.cache_spots[mip];
    if (slot && !slot->dlight && !dlight && slot->texture == &texture && slot->lightadj == lightadj)
        return *slot;

    if (!slot) {
        const int width = face.extents[0] >> mip;
        slot = &D_SCAlloc(width, width * (face.extents[1] >> mip));
        slot->owner = &slot;
    }
    slot->texture = &texture;
    slot->lightadj = lightadj;
    slot->dlight = dlight;

    c_surf++;
    R_DrawSurface(face, texture, mip, slot->Texels());
    return *slot;
}
