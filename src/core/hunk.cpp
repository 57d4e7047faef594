/*
 * Hands out blocks from the two ends of one heap, each behind a header with a sentinel and its
 * size. hunk_low_used and hunk_high_used count the bytes taken at each end, and memory is freed
 * only by moving one of them back to a mark, which also wipes it. At most one temporary block
 * exists, the newest at the high end, and any other use of that end drops it first. Memory_Init
 * must run before the rest.
 */
#include "core/hunk.h"

#include "core/cache.h"
#include "core/console.h"
#include "core/heap_block.h"
#include "core/system.h"
#include "core/text.h"
#include "core/zone.h"

namespace {

constexpr uint32_t HUNK_SENTINEL = 0x1df001ed;
constexpr int HUNK_GRAIN = 16;

struct hunk_header_t {
    uint32_t sentinel;
    int size;     // with this header
    char name[8]; // not terminated when it is full
};
constexpr int HEADER_BYTES = sizeof(hunk_header_t);
// The data starts right after the header, so the header's size must not upset its alignment.
static_assert(HEADER_BYTES % alignof(max_align_t) == 0);

uint8_t* hunk_base;
int hunk_size;
int hunk_low_used;
int hunk_high_used;
bool hunk_tempactive;
int hunk_tempmark;

int64_t BlockSize(int64_t size)
{
    // For 20 bytes this is 32 + 16 = 48.
    return RoundUp(size, HUNK_GRAIN) + HEADER_BYTES;
}

int FreeBytes()
{
    return hunk_size - hunk_low_used - hunk_high_used;
}

// Makes a block at `offset`, which one of the hunk's ends has just grown over.
void* MakeBlock(int offset, int64_t size, const char* name)
{
    // This comes before the wipe, since the new block may cover bytes that the cache was using.
    // The caller has already moved its end, so Hunk_FreeArea leaves the block out.
    Cache_YieldToHunk();

    const auto block_size = static_cast<int>(BlockSize(size));
    auto* header = Offset<hunk_header_t>(hunk_base, offset);
    Wipe(header, block_size);
    header->sentinel = HUNK_SENTINEL;
    header->size = block_size;
    CopyBlockName(header->name, name, sizeof header->name);
    // Unpoisons the size asked for, not the rounded one, so that an overrun into the padding is
    // noticed too.
    Unpoison(header + 1, static_cast<size_t>(size));
    return header + 1;
}

void ShrinkHighEnd(int mark)
{
    // The high end grows downward, so its newest blocks lie lowest. With 96 bytes used and a mark
    // of 32, the 64 bytes from hunk_size - 96 are wiped.
    Wipe(hunk_base + hunk_size - hunk_high_used, hunk_high_used - mark);
    hunk_high_used = mark;
}

void DropTemporaryBlock()
{
    if (hunk_tempactive)
        ShrinkHighEnd(hunk_tempmark);
    hunk_tempactive = false;
}

} // namespace

void Memory_Init(void* heap, int size)
{
    hunk_base = static_cast<uint8_t*>(heap);
    // Rounded down to the grain: 1000 becomes 992.
    hunk_size = size & -HUNK_GRAIN;
    hunk_low_used = hunk_high_used = 0;
    Poison(heap, size);
    // The cache comes before the zone, because taking a block from the hunk calls into the cache.
    Cache_InitLists();
    Z_Init();
}

std::span<uint8_t> Hunk_FreeArea()
{
    return {hunk_base + hunk_low_used, static_cast<size_t>(FreeBytes())};
}

void* Hunk_AllocName(int64_t size, const char* name)
{
    if (size < 0)
        Sys_Error("Hunk_Alloc: bad size: %lli", static_cast<long long>(size));
    // Past this check the block size is no more than FreeBytes, so narrowing it to int loses
    // nothing.
    if (BlockSize(size) > FreeBytes())
        Sys_Error("Hunk_Alloc: failed on %lli bytes", static_cast<long long>(BlockSize(size)));

    const int offset = hunk_low_used;
    hunk_low_used += static_cast<int>(BlockSize(size));
    return MakeBlock(offset, size, name);
}

void* Hunk_Alloc(int64_t size)
{
    return Hunk_AllocName(size, "unknown");
}

char* Hunk_CopyText(std::string_view text, const char* name)
{
    const auto copy = Hunk_AllocArray<char>(static_cast<int>(text.size()) + 1, name);
    CopyText(copy, text);
    return copy.data();
}

int Hunk_LowMark()
{
    return hunk_low_used;
}

void Hunk_FreeToLowMark(int mark)
{
    if (mark < 0 || mark > hunk_low_used)
        Sys_Error("Hunk_FreeToLowMark: bad mark %i", mark);
    Wipe(hunk_base + mark, hunk_low_used - mark);
    hunk_low_used = mark;
}

void* Hunk_HighAllocName(int64_t size, const char* name)
{
    if (size < 0)
        Sys_Error("Hunk_HighAllocName: bad size: %lli", static_cast<long long>(size));
    // Dropped before the room is measured, so that its bytes count as free. It is gone even if
    // this allocation then fails.
    DropTemporaryBlock();
    if (BlockSize(size) > FreeBytes()) {
        Con_Printf("Hunk_HighAlloc: failed on %lli bytes\n", static_cast<long long>(BlockSize(size)));
        return nullptr;
    }

    hunk_high_used += static_cast<int>(BlockSize(size));
    return MakeBlock(hunk_size - hunk_high_used, size, name);
}

int Hunk_CurrentHighMark()
{
    // A mark that included the temporary block would be too high as soon as that block was
    // dropped.
    DropTemporaryBlock();
    return hunk_high_used;
}

void Hunk_FreeToHighMark(int mark)
{
    DropTemporaryBlock();
    if (mark < 0 || mark > hunk_high_used)
        Sys_Error("Hunk_FreeToHighMark: bad mark %i", mark);
    ShrinkHighEnd(mark);
}

void* Hunk_TempAlloc(int64_t size)
{
    hunk_tempmark = Hunk_CurrentHighMark();
    void* data = Hunk_HighAllocName(size, "temp");
    // Set after the allocation, because Hunk_HighAllocName clears it. If that failed, the later
    // drop shrinks to the current mark and frees nothing.
    hunk_tempactive = true;
    return data;
}

void Hunk_Check()
{
    for (int offset = 0; offset < hunk_low_used;) {
        const auto* header = Offset<hunk_header_t>(hunk_base, offset);
        if (header->sentinel != HUNK_SENTINEL)
            Sys_Error("Hunk_Check: trahsed sentinal");
        // A size below the header's could keep the walk from advancing, and too large a one would
        // lead it out of the heap.
        if (header->size < HEADER_BYTES || header->size > hunk_size - offset)
            Sys_Error("Hunk_Check: bad size");
        offset += header->size;
    }
}
