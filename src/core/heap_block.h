// What the hunk, the cache and the zone have in common.
//
// To the address sanitizer the heap is one block, in which it would see no overrun. So in that build all of it is
// poisoned, headers included, but for the bytes that have been handed out. In other builds these calls do nothing.

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef KELVO_POISON_HEAP
extern "C" void __asan_poison_memory_region(const volatile void*, size_t);   // NOLINT(bugprone-reserved-identifier)
extern "C" void __asan_unpoison_memory_region(const volatile void*, size_t); // NOLINT(bugprone-reserved-identifier)
constexpr auto Poison = __asan_poison_memory_region;
constexpr auto Unpoison = __asan_unpoison_memory_region;
#else
inline void Poison(const void*, size_t) {}
inline void Unpoison(const void*, size_t) {}
#endif

constexpr int64_t RoundUp(int64_t size, int64_t multiple)
{
    return (size + multiple - 1) & -multiple;
}

// The address `offset` bytes after `base`, as a T.
template <typename T = uint8_t>
T* Offset(void* base, ptrdiff_t offset)
{
    return reinterpret_cast<T*>(static_cast<uint8_t*>(base) + offset);
}

// Zeroes bytes that belong to nobody.
inline void Wipe(void* start, size_t size)
{
    Unpoison(start, size);
    std::memset(start, 0, size);
    Poison(start, size);
}

// Copies a name into a zeroed header. A loop, since the C library's copies would trip over the poison.
inline void CopyBlockName(char* field, const char* name, int width)
{
    for (int i = 0; i < width && name[i]; i++)
        field[i] = name[i];
}
