// The hunk: the heap as two stacks, freed only by returning to a mark.
//
//   | zone, start-up data, level data -> |   the cache (cache.h)   | <- a temporary block, video memory |
//
// Every block is zeroed, and aligned for any type.

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Sets up the hunk, the cache and the zone in the given heap.
void Memory_Init(void* heap, int size);

// From the low end. Running out is fatal. Sizes are 64 bits wide so that a count times a record size cannot wrap.
void* Hunk_AllocName(int64_t size, const char* name);
void* Hunk_Alloc(int64_t size);
int Hunk_LowMark();
void Hunk_FreeToLowMark(int mark);

template <typename T>
std::span<T> Hunk_AllocArray(int count, const char* name)
{
    constexpr int64_t RECORD_BYTES = sizeof(T); // NOLINT(bugprone-sizeof-expression): T may be a pointer
    return {static_cast<T*>(Hunk_AllocName(count * RECORD_BYTES, name)), static_cast<size_t>(count)};
}

// A terminated copy of `text`.
char* Hunk_CopyText(std::string_view text, const char* name);

// From the high end. Running out prints a message and gives null.
void* Hunk_HighAllocName(int64_t size, const char* name);
int Hunk_CurrentHighMark();
void Hunk_FreeToHighMark(int mark);

// A high block that lasts until the high end is next used.
void* Hunk_TempAlloc(int64_t size);

// Fatal when a low block's header has been overwritten.
void Hunk_Check();

// What lies between the two ends: the cache's room.
std::span<uint8_t> Hunk_FreeArea();
