/*
 * Moves a record in a single device call, so a device that takes or gives fewer bytes counts as
 * failed instead of being asked again.
 */
#include "RecordIo.h"

#include <QIODevice>

bool Utility_fileWriteRecord(const void* data, uint16_t length, QIODevice& binaryWriter)
{
    if (length == 0)
        return true;
    return binaryWriter.write(static_cast<const char*>(data), length) == length;
}

bool Utility_fileReadRecord(void* data, uint16_t length, QIODevice& brFile)
{
    if (length == 0)
        return true;
    return brFile.read(static_cast<char*>(data), length) == length;
}
