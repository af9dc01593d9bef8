#pragma once

// CRC-16/MODBUS (reflected polynomial 0xA001, initial value 0xFFFF, no final exclusive-or), the checksum
// that begins every record of a menu file.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zk4 {

constexpr std::array<uint16_t, 256> makeCrc16Table()
{
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xA001 : value >> 1;
        table[i] = static_cast<uint16_t>(value);
    }
    return table;
}

} // namespace zk4

inline constexpr std::array<uint16_t, 256> l_Crc16Table = zk4::makeCrc16Table();

static_assert(l_Crc16Table[1] == 0xC0C1 && l_Crc16Table[2] == 0xC181 && l_Crc16Table[3] == 0x0140);
static_assert(l_Crc16Table[128] == 0xA001 && l_Crc16Table[255] == 0x4040);

uint16_t Utility_getCRC16(const void* data, uint16_t size);

namespace zk4 {

// The two routines behind Utility_getCRC16, which takes the carry-less one where the processor has it; named
// here so that each can be checked and measured on any machine.
uint16_t crc16Sliced(const void* data, std::size_t size);
bool crc16CarrylessAvailable();
uint16_t crc16Carryless(const void* data, std::size_t size);

} // namespace zk4
