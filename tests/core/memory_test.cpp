/*
 * Drives the hunk, the cache and the zone through a fixture that holds a Core. Hunk blocks are
 * taken from the low and the high end of one free area, and cache blocks live in what lies
 * between, to be moved or evicted when the hunk needs their place. Zone blocks are freed one by
 * one, and neighbours have to merge again. The cache tests first shrink the free area to a known
 * size, so that what fits can be worked out.
 */
#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include <gmock/gmock.h>

#include "core/cache.h"
#include "core/hooks.h"
#include "core/hunk.h"
#include "core/zone.h"
#include "support/core.h"

namespace {

constexpr int KB = 1024;

struct Memory : testing::Test {
    Core core;

    static int FreeBytes() { return static_cast<int>(Hunk_FreeArea().size()); }
    // The block's 16-byte header is counted in, so exactly this much stays free as long as the
    // request is a multiple of 16; otherwise the hunk rounds it up and less remains.
    static void LeaveFree(int bytes) { Hunk_Alloc(FreeBytes() - bytes - 16); }
};

TEST_F(Memory, HunkBlocksAreRoundedZeroedAndFreedToAMark)
{
    const int mark = Hunk_LowMark();
    Hunk_AllocName(0, "a name that is too long");
    EXPECT_EQ(Hunk_LowMark(), mark + 16);
    const auto block = Hunk_AllocArray<uint8_t>(17, "x");
    EXPECT_EQ(Hunk_LowMark(), mark + 16 + 48);
    // Without this, the zeros expected after the second allocation could be left over from the
    // first.
    std::ranges::fill(block, 0xFF);
    Hunk_Check();

    Hunk_FreeToLowMark(mark + 16);
    const auto again = Hunk_AllocArray<uint8_t>(17, "x");
    EXPECT_EQ(again.data(), block.data());
    EXPECT_THAT(again, testing::Each(0));
}

TEST_F(Memory, OnlyOneTemporaryBlockExists)
{
    const int before = FreeBytes();
    Hunk_TempAlloc(1000);
    Hunk_TempAlloc(16);
    EXPECT_EQ(FreeBytes(), before - 32);
    EXPECT_EQ(Printed([&] { EXPECT_EQ(Hunk_HighAllocName(before, "x"), nullptr); }),
              "Hunk_HighAlloc: failed on " + std::to_string(before + 16) + " bytes\n");
    EXPECT_EQ(Hunk_CurrentHighMark(), 0);
}

TEST_F(Memory, MisuseIsFatal)
{
    cache_handle_t handle{};
    EXPECT_FATAL(Hunk_Alloc(-1), "Hunk_Alloc: bad size: -1");
    // 2^29 doubles are 2^32 bytes, and the header adds 16; a 32-bit size would wrap to 16 and seem
    // to fit.
    EXPECT_FATAL(Hunk_AllocArray<double>(1 << 29, "x"), "Hunk_Alloc: failed on 4294967312 bytes");
    EXPECT_FATAL(Hunk_FreeToLowMark(Hunk_LowMark() + 16), "Hunk_FreeToLowMark: bad mark");
    EXPECT_FATAL(Hunk_FreeToHighMark(16), "Hunk_FreeToHighMark: bad mark 16");
    EXPECT_FATAL(Cache_Free(handle), "Cache_Free: not allocated");
    EXPECT_FATAL(Cache_Alloc(handle, FreeBytes(), "x"), "is greater then free hunk");
    EXPECT_FATAL(Z_Malloc(48 * KB), "Z_Malloc: failed on allocation of 49152 bytes");
    EXPECT_FATAL(Z_Free(static_cast<char*>(Hunk_Alloc(256)) + 128), "Z_Free: freed a pointer without ZONEID");

    void* block = Z_Malloc(8);
    Z_Free(block);
    EXPECT_FATAL(Z_Free(block), "Z_Free: freed a freed pointer");
}

TEST_F(Memory, AnOverrunIsNoticed)
{
    const auto overrun = [] {
        // This byte lies just past the block, where the next header goes, and AddressSanitizer
        // stops the program here. Without it, the second write spoils a header that is already in
        // place, and Hunk_Check finds that. Volatile keeps the compiler from dropping either
        // write.
        static_cast<volatile char*>(Hunk_Alloc(16))[16] = 1;
        static_cast<volatile char*>(Hunk_Alloc(16))[-16] = 1;
        Hunk_Check();
    };
#ifdef __SANITIZE_ADDRESS__
    EXPECT_DEATH(overrun(), "use-after-poison");
    EXPECT_DEATH(static_cast<volatile char*>(Z_Malloc(3))[3] = 1, "use-after-poison");
#else
    EXPECT_FATAL(overrun(), "Hunk_Check: trahsed sentinal");
#endif
}

TEST_F(Memory, CacheEvictsTheLeastRecentlyUsed)
{
    LeaveFree(35 * KB);
    cache_handle_t handles[4]{};
    for (int i = 0; i < 3; i++)
        Cache_Alloc(handles[i], 10 * KB, "x");
    // 35 KB holds three blocks of 10 KB but not four. This use makes the first block the most
    // recent, so the second is the one to go.
    Cache_Check(handles[0]);
    Cache_Alloc(handles[3], 10 * KB, "x");
    EXPECT_TRUE(handles[0].data && !handles[1].data && handles[2].data && handles[3].data);

    core.Run("flush");
    EXPECT_FALSE(handles[0].data || handles[2].data || handles[3].data);
}

// Whatever the cache holds, it can give the whole room at once, by evicting all of it; one byte more is fatal.
TEST_F(Memory, CacheSaysTheLargestBlockThatItCanGive)
{
    LeaveFree(35 * KB);
    cache_handle_t small{}, large{};
    Cache_Alloc(small, 10 * KB, "x");
    const int64_t largest = Cache_LargestAlloc();
    EXPECT_LE(largest, 35 * KB - 40);
    EXPECT_GT(largest, 35 * KB - 128);

    EXPECT_FATAL(Cache_Alloc(large, largest + 1, "x"), "is greater then free hunk");
    // The overhead lies in front of the data, so the largest block ends just where the free area
    // does.
    EXPECT_EQ(Cache_Alloc(large, largest, "x"), Hunk_FreeArea().data() + (35 * KB - largest));
    EXPECT_EQ(small.data, nullptr);

    LeaveFree(0);
    EXPECT_EQ(Cache_LargestAlloc(), 0);
}

TEST_F(Memory, CacheGivesWayToTheHunkUnderTheAudioLock)
{
    LeaveFree(35 * KB);
    static cache_handle_t handle;
    static void* data_at_unlock;
    static int depth;
    // The handle may change only under the lock. Locks can nest, so the outermost one compares the
    // pointer with what the last outermost unlock left, and a change made in between shows as a
    // difference. The variables are static because the lambdas capture nothing.
    hooks.lock_audio = [] { EXPECT_TRUE(depth++ > 0 || handle.data == data_at_unlock); };
    hooks.unlock_audio = [] { data_at_unlock = --depth == 0 ? handle.data : data_at_unlock; };

    void* first = std::memset(Cache_Alloc(handle, 10 * KB, "x"), 7, 10 * KB);
    Hunk_Alloc(KB);
    ASSERT_GT(Cache_Check(handle), first);
    EXPECT_THAT(std::span(static_cast<char*>(handle.data), 10 * KB), testing::Each(7));

    Hunk_HighAllocName(20 * KB, "x");
    EXPECT_EQ(handle.data, nullptr);
    EXPECT_EQ(data_at_unlock, nullptr);
}

TEST_F(Memory, ZoneMergesWhatIsFreedInAnyOrder)
{
    std::mt19937 random{1};
    std::vector<std::span<uint8_t>> blocks;
    for (int i = 0; i < 200; i++) {
        const size_t size = random() % 100;
        blocks.emplace_back(static_cast<uint8_t*>(Z_Malloc(size)), size);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks.back().data()) % alignof(max_align_t), 0U);
        // Sizes stay below 100, so each fits in a byte and marks its block; a write into a
        // neighbour shows when that one is freed.
        std::ranges::fill(blocks.back(), size);
    }
    std::ranges::shuffle(blocks, random);
    for (const auto block : blocks) {
        EXPECT_THAT(block, testing::Each(block.size()));
        Z_Free(block.data());
        Z_CheckHeap();
    }
    EXPECT_NE(Z_TagMalloc(47 * KB, 1), nullptr);
}

// A long text that comes and goes, and a short one that stays, over and over: the short ones gather at the low end, and
// leave the rest in one piece.
TEST_F(Memory, ZoneKeepsWhatStaysTogether)
{
    // A search that went on from the last block would use 944 + 80 = 1024 fresh bytes a round, and
    // 40 rounds would strew the short blocks over 40 KB.
    for (int i = 0; i < 40; i++) {
        void* passing = Z_Malloc(900);
        Z_Malloc(40);
        Z_Free(passing);
    }
    // 40 blocks of 80 bytes (40, a header of 32 and a guard word of 4, rounded up to 16) and a hole of 944.
    EXPECT_NE(Z_TagMalloc(40 * KB, 1), nullptr);
}

// A new text goes to a new block while there is room, and the old one is freed. With no room, it takes the old block
// if that holds it; else it is refused, and the old text stays.
TEST_F(Memory, ZoneReplacesATextInItsOwnBlockWhenThereIsNoOtherRoom)
{
    const char* old_text = Z_CopyText("abc");
    const int in_use = Z_BlocksInUse();
    const char* text = Z_TryReplaceText(old_text, "de");
    EXPECT_STREQ(text, "de");
    EXPECT_NE(text, old_text);
    EXPECT_EQ(Z_BlocksInUse(), in_use);

    // Z_TagMalloc returns null when nothing fits, where Z_Malloc is fatal, so this can use up the
    // room to the last small hole.
    while (Z_TagMalloc(1, 1)) {
    }
    EXPECT_EQ(Z_TryReplaceText(text, "xyz"), text);
    EXPECT_STREQ(text, "xyz");
    EXPECT_EQ(Z_TryReplaceText(text, std::string(100, 'x')), nullptr);
    EXPECT_STREQ(text, "xyz");
    Z_CheckHeap();
}

} // namespace
