#include "Crc16.h"

#include <cstring>

namespace {

// Slicing-by-8: table k advances the CRC over a byte that is followed by k more bytes, so eight bytes
// cost eight independent lookups instead of a chain of eight dependent ones.
constexpr std::array<std::array<uint16_t, 256>, 8> makeSliceTables()
{
    std::array<std::array<uint16_t, 256>, 8> tables{};
    tables[0] = l_Crc16Table;
    for (int k = 1; k < 8; ++k)
        for (unsigned i = 0; i < 256; ++i)
            tables[k][i] = static_cast<uint16_t>(l_Crc16Table[tables[k - 1][i] & 0xFF] ^ (tables[k - 1][i] >> 8));
    return tables;
}

constexpr auto sliceTables = makeSliceTables();

} // namespace

uint16_t Utility_getCRC16(const void* data, uint16_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    unsigned crc = 0xFFFF;
    std::size_t left = size;
    for (; left >= 8; left -= 8, bytes += 8) {
        uint64_t block;
        std::memcpy(&block, bytes, sizeof block);
        block ^= crc;
        crc = sliceTables[7][block & 0xFF] ^ sliceTables[6][(block >> 8) & 0xFF] ^
              sliceTables[5][(block >> 16) & 0xFF] ^ sliceTables[4][(block >> 24) & 0xFF] ^
              sliceTables[3][(block >> 32) & 0xFF] ^ sliceTables[2][(block >> 40) & 0xFF] ^
              sliceTables[1][(block >> 48) & 0xFF] ^ sliceTables[0][block >> 56];
    }
    for (; left > 0; --left, ++bytes)
        crc = l_Crc16Table[(*bytes ^ crc) & 0xFF] ^ (crc >> 8);
    return static_cast<uint16_t>(crc);
}
