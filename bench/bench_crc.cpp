// CRC-16 of a record-sized buffer: the routine the reader uses (carry-less multiplication where the processor has it),
// the sliced table routine it falls back to, and the plain byte-at-a-time table loop.
#include "Crc16.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// The low byte of the running value, mixed with the data byte, picks the table entry. The first
// sample byte, 7, against the start value 0xFFFF gives index 0xF8, and 0xFF remains from the
// shift.
uint16_t byteTableCrc(const unsigned char* data, std::size_t size)
{
    unsigned crc = 0xFFFF;
    for (std::size_t i = 0; i < size; ++i)
        crc = l_Crc16Table[(data[i] ^ crc) & 0xFF] ^ (crc >> 8);
    return static_cast<uint16_t>(crc);
}

// The bytes depend on the index alone, so each routine gets the same input for a given size. The
// cast wraps modulo 256: index 8 gives 255, index 9 gives 30.
std::vector<unsigned char> sample(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 31 + 7);
    return bytes;
}

void BM_ByteTableLoop(benchmark::State& state)
{
    const auto bytes = sample(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(byteTableCrc(bytes.data(), bytes.size()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_UtilityGetCrc16(benchmark::State& state)
{
    const auto bytes = sample(static_cast<std::size_t>(state.range(0)));
    // The length is passed as 16 bits, so an argument above 65535 would be cut short while the
    // byte count below still used it in full.
    for (auto _ : state)
        benchmark::DoNotOptimize(Utility_getCRC16(bytes.data(), static_cast<uint16_t>(bytes.size())));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Sliced(benchmark::State& state)
{
    const auto bytes = sample(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(zk4::crc16Sliced(bytes.data(), bytes.size()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

// The same two sizes for each routine, so that their throughputs compare directly.
BENCHMARK(BM_ByteTableLoop)->Arg(638)->Arg(9816);
BENCHMARK(BM_Sliced)->Arg(638)->Arg(9816);
BENCHMARK(BM_UtilityGetCrc16)->Arg(638)->Arg(9816);
BENCHMARK_MAIN();
