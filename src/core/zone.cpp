// The blocks tile the zone, in a ring by address, and no two free ones are neighbours. A search takes the first free
// block that is large enough, from the zone's start: so the texts that stay gather at the low end, and the room that
// comes and goes keeps to large holes above them.

#include "core/zone.h"

#include "core/arguments.h"
#include "core/heap_block.h"
#include "core/hunk.h"
#include "core/system.h"
#include "core/text.h"

namespace {

constexpr int DEFAULT_ZONE_KB = 48;
constexpr int ZONEID = 0x1d4a11;
constexpr int FREE_TAG = 0;
constexpr int USED_TAG = 1;
constexpr int GUARD_BYTES = sizeof(int);
constexpr int MIN_FRAGMENT = 64; // a smaller remainder stays with the block

// The header right before each block's data. Its alignment makes block + 1, the address that is
// handed out, fit for any ordinary type.
struct alignas(max_align_t) zone_block_t {
    int size; // with this header and the guard word that ends the block
    int tag;
    int identifier;
    zone_block_t *next, *previous;
};
constexpr int HEADER_BYTES = sizeof(zone_block_t);

struct zone_t {
    zone_block_t sentinel_block; // never free, so nothing merges across the ring's ends
};

zone_t* mainzone;

// Links a free block in behind `previous`. It merges nothing, so the caller must know that neither
// neighbour will stay free.
void MakeFreeBlock(zone_block_t* block, int size, zone_block_t* previous)
{
    *block = {.size = size, .tag = FREE_TAG, .identifier = ZONEID, .next = previous->next, .previous = previous};
    block->next->previous = block;
    previous->next = block;
}

// The next block must be free. The sentinel's tag is not, so a test of the tag also keeps the
// ring's ends apart.
void MergeWithNext(zone_block_t* block)
{
    block->size += block->next->size;
    block->next = block->next->next;
    block->next->previous = block;
}

zone_block_t* FindFreeBlock(int64_t size)
{
    zone_block_t* sentinel = &mainzone->sentinel_block;
    for (zone_block_t* block = sentinel->next; block != sentinel; block = block->next)
        if (block->tag == FREE_TAG && block->size >= size)
            return block;
    return nullptr;
}

int64_t RequestedZoneBytes()
{
    if (!COM_CheckParm("-zone"))
        return DEFAULT_ZONE_KB * 1024;
    const char* kilobytes = COM_ParmValue("-zone");
    if (!kilobytes || K_atoi(kilobytes) == 0)
        Sys_Error("Memory_Init: you must specify a size in KB after -zone");
    return int64_t{K_atoi(kilobytes)} * 1024;
}

} // namespace

void Z_Init()
{
    const int64_t size = RequestedZoneBytes();
    mainzone = static_cast<zone_t*>(Hunk_AllocName(size, "zone"));
    Poison(mainzone, static_cast<size_t>(size));

    // The sentinel first forms a ring of one, because MakeFreeBlock reads `previous->next` to link
    // the new block in. That block then covers all the rest of the zone.
    zone_block_t* sentinel = &mainzone->sentinel_block;
    *sentinel = {.tag = USED_TAG, .next = sentinel, .previous = sentinel};
    MakeFreeBlock(Offset<zone_block_t>(mainzone, sizeof(zone_t)), static_cast<int>(size - sizeof(zone_t)), sentinel);
}

void* Z_TagMalloc(int size, int tag)
{
    // A block with this tag would still count as free, and the next search could hand it out
    // again.
    if (tag == FREE_TAG)
        Sys_Error("Z_TagMalloc: tried to use a 0 tag");

    // With a 32-byte header, a 4-byte guard and an alignment of 16, a request for 10 bytes needs
    // 46, rounded up to 48. The sum is 64 bits wide so that a size near the int limit cannot
    // overflow.
    const int64_t needed = RoundUp(int64_t{size} + HEADER_BYTES + GUARD_BYTES, alignof(zone_block_t));
    zone_block_t* block = FindFreeBlock(needed);
    if (!block)
        return nullptr;

    // When 48 bytes are needed, a free block of 200 is split and leaves a free one of 152. A block
    // of 112 would leave just 64, so it is handed out whole.
    const int spare = block->size - static_cast<int>(needed);
    if (spare > MIN_FRAGMENT) {
        block->size -= spare;
        MakeFreeBlock(Offset<zone_block_t>(block, block->size), spare, block);
    }
    block->tag = tag;
    *Offset<int>(block, block->size - GUARD_BYTES) = ZONEID;
    Unpoison(block + 1, size);
    return block + 1;
}

void* Z_TryMalloc(int size)
{
    // The ring is checked before each zeroed allocation, so damage is reported before another
    // block is cut from it. A direct call of Z_TagMalloc does without this check.
    Z_CheckHeap();
    void* data = Z_TagMalloc(size, USED_TAG);
    return data ? std::memset(data, 0, size) : nullptr;
}

void* Z_Malloc(int size)
{
    void* data = Z_TryMalloc(size);
    if (!data)
        Sys_Error("Z_Malloc: failed on allocation of %i bytes", size);
    return data;
}

char* Z_TryCopyText(std::string_view text)
{
    // One byte more than the text. The block comes zeroed, so that last byte already ends the
    // string.
    auto* copy = static_cast<char*>(Z_TryMalloc(static_cast<int>(text.size()) + 1));
    if (copy)
        text.copy(copy, text.size());
    return copy;
}

char* Z_CopyText(std::string_view text)
{
    char* copy = Z_TryCopyText(text);
    if (!copy)
        Sys_Error("Z_Malloc: failed on allocation of %i bytes", static_cast<int>(text.size()) + 1);
    return copy;
}

char* Z_TryReplaceText(const char* old_text, std::string_view text)
{
    // The old text is freed only once the copy exists, since a failure must leave it as it was.
    char* copy = Z_TryCopyText(text);
    if (copy) {
        Z_Free(old_text);
        return copy;
    }
    // The old block may still hold the new text: the zone gives at least a few bytes more than was asked.
    zone_block_t* block = static_cast<zone_block_t*>(static_cast<void*>(const_cast<char*>(old_text))) - 1;
    // The text needs room for its terminator too. A 48-byte block with 36 bytes of header and
    // guard has 12 left: 11 characters fit, 12 are refused.
    if (static_cast<int64_t>(text.size()) >= block->size - HEADER_BYTES - GUARD_BYTES)
        return nullptr;
    copy = const_cast<char*>(old_text);
    // Z_TagMalloc unpoisoned only the bytes first asked for, and the new text may reach past them.
    // The terminator is written by hand because this block is not zeroed again.
    Unpoison(copy, text.size() + 1);
    text.copy(copy, text.size());
    copy[text.size()] = 0;
    return copy;
}

void Z_Free(const void* data)
{
    if (!data)
        Sys_Error("Z_Free: NULL pointer");
    zone_block_t* block = static_cast<zone_block_t*>(const_cast<void*>(data)) - 1;
    if (block->identifier != ZONEID)
        Sys_Error("Z_Free: freed a pointer without ZONEID");
    if (block->tag == FREE_TAG)
        Sys_Error("Z_Free: freed a freed pointer");

    block->tag = FREE_TAG;
    Poison(block, block->size);
    // The next block goes first, while `block` is still in the ring; merging into the previous one
    // takes it out. Free neighbours of 64 and 80 bytes around a block of 48 give 128, then 192.
    if (block->next->tag == FREE_TAG)
        MergeWithNext(block);
    if (block->previous->tag == FREE_TAG)
        MergeWithNext(block->previous);
}

void Z_CheckHeap()
{
    const zone_block_t* sentinel = &mainzone->sentinel_block;
    // Stops at the last block: its next is the sentinel at the zone's start, which does not lie
    // behind it in memory.
    for (zone_block_t* block = sentinel->next; block->next != sentinel; block = block->next) {
        if (Offset<zone_block_t>(block, block->size) != block->next)
            Sys_Error("Z_CheckHeap: block size does not touch the next block\n");
        if (block->next->previous != block)
            Sys_Error("Z_CheckHeap: next block doesn't have proper back link\n");
        if (block->tag == FREE_TAG && block->next->tag == FREE_TAG)
            Sys_Error("Z_CheckHeap: two consecutive free blocks\n");
    }
}

int Z_BlocksInUse()
{
    int count = 0;
    const zone_block_t* sentinel = &mainzone->sentinel_block;
    for (const zone_block_t* block = sentinel->next; block != sentinel; block = block->next)
        if (block->tag != FREE_TAG)
            count++;
    return count;
}
