#include "Crc16.h"

#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define ZK4_CRC16_CARRYLESS 1
#endif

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

uint16_t slicedFrom(unsigned crc, const unsigned char* bytes, std::size_t left)
{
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

#ifdef ZK4_CRC16_CARRYLESS

// x^n modulo the generator x^16 + x^15 + x^2 + 1, bit d holding the coefficient of x^d.
constexpr uint16_t powerModGenerator(int n)
{
    unsigned value = 1;
    for (int k = 0; k < n; ++k) {
        value <<= 1;
        if (value & 0x10000)
            value ^= 0x18005;
    }
    return static_cast<uint16_t>(value);
}

// The CRC is bit-reflected: bit i of a loaded 64-bit lane is the coefficient of x^(63 - i). A carry-less product
// of two reflected lanes comes out one degree short, so each folding constant is x^(n - 1) to multiply by x^n.
constexpr uint64_t reflectedFactor(int n)
{
    const uint16_t residue = powerModGenerator(n - 1);
    uint64_t lane = 0;
    for (int d = 0; d < 16; ++d)
        if (residue & (1u << d))
            lane |= uint64_t{1} << (63 - d);
    return lane;
}

// One 128-bit lane multiplied by x^distance (its high-degree half by x^(distance + 64)), reduced only far
// enough to fit 128 bits again: congruent modulo the generator, which is all the CRC depends on.
__attribute__((target("pclmul"))) inline __m128i advance(__m128i lane, __m128i pair)
{
    return _mm_xor_si128(_mm_clmulepi64_si128(lane, pair, 0x00), _mm_clmulepi64_si128(lane, pair, 0x11));
}

// The pairs of factors for moving a lane 128, 256, 384 and 512 bits ahead.
template <int distance>
constexpr std::array<uint64_t, 2> factors{reflectedFactor(distance + 64), reflectedFactor(distance)};

__attribute__((target("pclmul"))) inline __m128i load(const void* at)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

#endif

} // namespace

namespace zk4 {

uint16_t crc16Sliced(const void* data, std::size_t size)
{
    return slicedFrom(0xFFFF, static_cast<const unsigned char*>(data), size);
}

#ifdef ZK4_CRC16_CARRYLESS

bool crc16CarrylessAvailable()
{
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("pclmul") != 0;
    }();
    return available;
}

// Four lanes of 16 bytes fold independently 64 bytes apart, so the multiplier's latency overlaps; the lanes
// then fold into one, whose 16 bytes have the same remainder as everything folded, and the sliced loop finishes
// those and the tail. The initial 0xFFFF is the same as starting from zero with the first two bytes inverted.
__attribute__((target("pclmul"))) uint16_t crc16Carryless(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (size < 64)
        return slicedFrom(0xFFFF, bytes, size);
    __m128i lanes[4] = {_mm_xor_si128(load(bytes), _mm_cvtsi32_si128(0xFFFF)), load(bytes + 16), load(bytes + 32),
                        load(bytes + 48)};
    bytes += 64;
    size -= 64;
    const __m128i by512 = load(factors<512>.data());
    for (; size >= 64; size -= 64, bytes += 64)
        for (int k = 0; k < 4; ++k)
            lanes[k] = _mm_xor_si128(advance(lanes[k], by512), load(bytes + 16 * k));
    const __m128i by128 = load(factors<128>.data());
    __m128i folded = _mm_xor_si128(
        _mm_xor_si128(advance(lanes[0], load(factors<384>.data())), advance(lanes[1], load(factors<256>.data()))),
        _mm_xor_si128(advance(lanes[2], by128), lanes[3]));
    for (; size >= 16; size -= 16, bytes += 16)
        folded = _mm_xor_si128(advance(folded, by128), load(bytes));
    unsigned char remainder[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(remainder), folded);
    return slicedFrom(slicedFrom(0, remainder, sizeof remainder), bytes, size);
}

#else

bool crc16CarrylessAvailable()
{
    return false;
}

uint16_t crc16Carryless(const void* data, std::size_t size)
{
    return crc16Sliced(data, size);
}

#endif

} // namespace zk4

uint16_t Utility_getCRC16(const void* data, uint16_t size)
{
    return zk4::crc16CarrylessAvailable() ? zk4::crc16Carryless(data, size) : zk4::crc16Sliced(data, size);
}
