// Each block is on two rings through cache_head: one in address order, whose gaps are the free room, and one in order
// of use, whose tail is the next to be evicted.

#include "core/cache.h"

#include <algorithm>

#include "core/command.h"
#include "core/console.h"
#include "core/heap_block.h"
#include "core/hooks.h"
#include "core/hunk.h"
#include "core/system.h"

namespace {

constexpr int CACHE_GRAIN = 16;

struct alignas(max_align_t) cache_block_t {
    int size; // with this header
    cache_handle_t* user_handle;
    char name[16];
    cache_block_t *prev, *next;
    cache_block_t *use_prev, *use_next; // use_next leads to the less recently used
};
constexpr int HEADER_BYTES = sizeof(cache_block_t);

cache_block_t cache_head;

uint8_t* Start(cache_block_t* block)
{
    return Offset(block, 0);
}

uint8_t* End(cache_block_t* block)
{
    return Offset(block, block->size);
}

cache_block_t* BlockOf(const cache_handle_t& handle)
{
    return static_cast<cache_block_t*>(handle.data) - 1;
}

void Cache_UnlinkLRU(cache_block_t* block)
{
    if (!block->use_next || !block->use_prev)
        Sys_Error("Cache_UnlinkLRU: NULL link");
    block->use_next->use_prev = block->use_prev;
    block->use_prev->use_next = block->use_next;
    block->use_prev = block->use_next = nullptr;
}

void Cache_MakeLRU(cache_block_t* block)
{
    if (block->use_next || block->use_prev)
        Sys_Error("Cache_MakeLRU: active link");
    block->use_prev = &cache_head;
    block->use_next = cache_head.use_next;
    block->use_next->use_prev = block;
    cache_head.use_next = block;
}

cache_block_t* PlaceBlock(uint8_t* address, int64_t size, cache_block_t* successor)
{
    Wipe(address, HEADER_BYTES);
    auto* block = Offset<cache_block_t>(address, 0);
    block->size = static_cast<int>(size);
    block->next = successor;
    block->prev = successor->prev;
    block->prev->next = block;
    successor->prev = block;
    Cache_MakeLRU(block);
    return block;
}

// Takes the lowest gap that holds `size` bytes, or gives null. With `skip_bottom`, the gap under the first block is
// passed over: the hunk is growing into it.
cache_block_t* Cache_TryAlloc(int64_t size, bool skip_bottom)
{
    const std::span<uint8_t> room = Hunk_FreeArea();
    if (cache_head.next == &cache_head && size > std::ssize(room))
        Sys_Error("Cache_TryAlloc: %lli is greater then free hunk", static_cast<long long>(size));

    uint8_t* gap = room.data();
    for (cache_block_t* block = cache_head.next; block != &cache_head; block = block->next) {
        if (!(skip_bottom && block == cache_head.next) && Start(block) - gap >= size)
            return PlaceBlock(gap, size, block);
        gap = End(block);
    }
    return room.data() + room.size() - gap >= size ? PlaceBlock(gap, size, &cache_head) : nullptr;
}

void* HandOut(cache_block_t* block, cache_handle_t& handle, const char* name)
{
    CopyBlockName(block->name, name, sizeof block->name - 1);
    block->user_handle = &handle;
    handle.data = block + 1;
    return handle.data;
}

// Moves a block to another gap, or evicts it when there is none.
void Relocate(cache_block_t* block)
{
    cache_handle_t& handle = *block->user_handle;
    cache_block_t* moved = Cache_TryAlloc(block->size, true);
    if (moved) {
        const int data_bytes = block->size - HEADER_BYTES;
        Unpoison(block + 1, data_bytes);
        Unpoison(moved + 1, data_bytes);
        std::memcpy(moved + 1, block + 1, data_bytes);
    }
    Cache_Free(handle);
    if (moved)
        HandOut(moved, handle, block->name);
}

} // namespace

void Cache_InitLists()
{
    cache_head.prev = cache_head.next = cache_head.use_prev = cache_head.use_next = &cache_head;
    Cmd_AddCommand("flush", Cache_Flush_f);
}

void* Cache_Alloc(cache_handle_t& handle, int64_t size, const char* name)
{
    if (handle.data)
        Sys_Error("Cache_Alloc: allready allocated");
    if (size <= 0)
        Sys_Error("Cache_Alloc: size %lli", static_cast<long long>(size));

    const audio_lock_t lock;
    for (;;) {
        if (cache_block_t* block = Cache_TryAlloc(RoundUp(size + HEADER_BYTES, CACHE_GRAIN), false)) {
            Unpoison(block + 1, static_cast<size_t>(size));
            return HandOut(block, handle, name);
        }
        if (cache_head.use_prev == &cache_head)
            Sys_Error("Cache_Alloc: out of memory");
        Cache_Free(*cache_head.use_prev->user_handle);
    }
}

int64_t Cache_LargestAlloc()
{
    const int64_t room = std::ssize(Hunk_FreeArea());
    return std::max<int64_t>(room - room % CACHE_GRAIN - HEADER_BYTES, 0);
}

void* Cache_Check(cache_handle_t& handle)
{
    if (!handle.data)
        return nullptr;
    const audio_lock_t lock;
    Cache_UnlinkLRU(BlockOf(handle));
    Cache_MakeLRU(BlockOf(handle));
    return handle.data;
}

void Cache_Free(cache_handle_t& handle)
{
    if (!handle.data)
        Sys_Error("Cache_Free: not allocated");

    const audio_lock_t lock;
    cache_block_t* block = BlockOf(handle);
    block->prev->next = block->next;
    block->next->prev = block->prev;
    block->prev = block->next = nullptr;
    Cache_UnlinkLRU(block);
    Poison(block, block->size);
    handle.data = nullptr;
}

void Cache_YieldToHunk()
{
    const audio_lock_t lock;
    const std::span<uint8_t> room = Hunk_FreeArea();

    // A block moved for the low end can only go up, and one moved for the high end only down, so both loops end.
    while (cache_head.next != &cache_head && Start(cache_head.next) < room.data())
        Relocate(cache_head.next);
    while (cache_head.prev != &cache_head && End(cache_head.prev) > room.data() + room.size())
        Relocate(cache_head.prev);
}

void Cache_Flush_f()
{
    while (cache_head.next != &cache_head)
        Cache_Free(*cache_head.next->user_handle);
}

void Cache_Report()
{
    Con_DPrintf("%4.1f megabyte data cache\n", static_cast<double>(Hunk_FreeArea().size()) / (1024 * 1024));
}
