// CRC-16/CCITT-FALSE, by which a game program is known.

#pragma once

#include <cstdint>

void CRC_Init(uint16_t& crc);
void CRC_ProcessByte(uint16_t& crc, uint8_t byte);
