/*
 * Computes a 16-bit CRC one byte at a time, with a table built at compile time. CRC_Init must set
 * the value before the first byte.
 */
#include "core/crc.h"

#include <array>

namespace {

constexpr int POLYNOMIAL = 0x1021;

constexpr auto CRC_TABLE = [] {
    std::array<uint16_t, 256> table{};
    for (int byte = 0; byte < 256; byte++) {
        int crc = byte << 8;
        for (int bit = 0; bit < 8; bit++)
            crc = (crc << 1) ^ (crc & 0x8000 ? POLYNOMIAL : 0);
        table[byte] = static_cast<uint16_t>(crc);
    }
    return table;
}();

} // namespace

void CRC_Init(uint16_t& crc)
{
    crc = 0xFFFF;
}

void CRC_ProcessByte(uint16_t& crc, uint8_t byte)
{
    // The cast drops what was shifted past bit 15.
    crc = static_cast<uint16_t>((crc << 8) ^ CRC_TABLE[(crc >> 8) ^ byte]);
}
