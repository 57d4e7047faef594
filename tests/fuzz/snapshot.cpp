#include "fuzz/snapshot.h"

#include <sanitizer/asan_interface.h>

extern "C" uint8_t engine_state_begin[], engine_state_end[]; // from state.ld

namespace {

// Not memcpy, which would report the poisoned bytes.
void Copy(uint8_t* __restrict to, const uint8_t* __restrict from, size_t count)
{
    for (size_t i = 0; i < count; i++)
        to[i] = from[i];
}

// Where the sanitizer keeps track of the poison in `memory`.
std::span<uint8_t> Shadow(std::span<uint8_t> memory)
{
    size_t scale = 0, offset = 0;
    __asan_get_shadow_mapping(&scale, &offset);
    return {reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(memory.data()) >> scale) + offset),
            memory.size() >> scale};
}

} // namespace

snapshot_t::snapshot_t(std::span<uint8_t> heap)
{
    for (const auto place : {std::span<uint8_t>{engine_state_begin, engine_state_end}, heap, Shadow(heap)}) {
        regions.push_back({place, std::vector<uint8_t>(place.size())});
        Copy(regions.back().saved.data(), place.data(), place.size());
    }
}

void snapshot_t::Restore() const
{
    for (const region_t& region : regions)
        Copy(region.place.data(), region.saved.data(), region.place.size());
}
