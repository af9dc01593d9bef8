#pragma once

// Moving one record between memory and a device, at the device's current position.

#include <cstdint>

class QIODevice;

// True when all `length` bytes were written; bytes written before a failure stay written.
bool Utility_fileWriteRecord(const void* data, uint16_t length, QIODevice& binaryWriter);
// True when all `length` bytes were read; on a short read the bytes that did arrive stay in `data`.
bool Utility_fileReadRecord(void* data, uint16_t length, QIODevice& brFile);
