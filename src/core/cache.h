// The cache: data that can be loaded again, kept between the hunk's two ends. Any hunk or cache allocation may move
// or evict a block, so its owner holds a handle and checks it before each use.
//
// Every function here takes the audio lock. The mixer, which runs under that lock, reads a handle's `data` directly.

#pragma once

#include <cstdint>

struct cache_handle_t {
    void* data; // null while nothing is cached
};

void Cache_InitLists();

// Evicts the least recently used blocks until the new one fits. The data is not zeroed.
void* Cache_Alloc(cache_handle_t& handle, int64_t size, const char* name);

// The most data that one block can hold: all the room between the hunk's ends, once every other block is evicted.
// Cache_Alloc of more is fatal, so an owner that may ask for more compares first.
int64_t Cache_LargestAlloc();

// The data, which now counts as the most recently used, or null when it has been evicted.
void* Cache_Check(cache_handle_t& handle);

void Cache_Free(cache_handle_t& handle);
void Cache_Flush_f();
void Cache_Report();

// For the hunk, after one of its ends has grown: moves or evicts the blocks that it now covers.
void Cache_YieldToHunk();
