#pragma once

// A libFuzzer mutator for whole menu files: mutates as libFuzzer does, then gives every record the header
// places inside the input (and the header itself) its right CRC again. Without it nearly every mutation fails
// the header's CRC and the reader never gets past its first check; with it a mutated value reaches the record it
// lies in, and the check of that record's contents.

#include "Crc16.h"
#include "MenuFile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

inline void zk4fuzz_repairCrc(uint8_t* data, std::size_t size, uint32_t position, std::size_t recordSize)
{
    if (position == 0 || position > size || recordSize > size - position)
        return;
    const uint16_t crc = Utility_getCRC16(reinterpret_cast<const char*>(data) + position + 2, uint16_t(recordSize - 2));
    std::memcpy(data + position, &crc, sizeof crc);
}

// The records first, each where the header says, the header last: a record placed over the header would
// otherwise leave the header's CRC wrong.
inline void zk4fuzz_repairCrcs(uint8_t* data, std::size_t size)
{
    if (size < sizeof(LibraryHeader))
        return;
    LibraryHeader header;
    std::memcpy(&header, data, sizeof header);
    zk4fuzz_repairCrc(data, size, header.configOffset, sizeof(LibraryConfig));
    for (const uint32_t position : header.productOffsets)
        zk4fuzz_repairCrc(data, size, position, sizeof(Product));
    for (const uint32_t position : header.imageOffsets)
        zk4fuzz_repairCrc(data, size, position, sizeof(Icon));
    zk4fuzz_repairCrc(data, size, header.laneProductOffset, sizeof(LaneProductRecord));
    zk4fuzz_repairCrc(data, size, header.groupsOffset, sizeof(ProductGroups_Tag));
    const uint16_t crc = Utility_getCRC16(reinterpret_cast<const char*>(data) + 2, sizeof(LibraryHeader) - 2);
    std::memcpy(data, &crc, sizeof crc);
}

#ifdef ZK4_LIBFUZZER
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    zk4fuzz_repairCrcs(data, size);
    return size;
}
#endif
