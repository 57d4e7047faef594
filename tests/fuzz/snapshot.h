// A copy of the engine's whole state: its variables, its heap, and which of the heap's bytes are poisoned. Going back
// to it before each input is as good as starting the program again, and a hundred times faster.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

class snapshot_t {
public:
    explicit snapshot_t(std::span<uint8_t> heap);
    void Restore() const;

private:
    struct region_t {
        std::span<uint8_t> place;
        std::vector<uint8_t> saved;
    };
    std::vector<region_t> regions;
};
