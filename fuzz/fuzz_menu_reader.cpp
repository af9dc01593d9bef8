// Any bytes as a menu file, read through the working records and the picture list.
#include "FuzzSupport.h"
#include "MenuFile.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QList<QImage> images;
    ZK4MenuFile_read(buffer, images);
    zk4fuzz_checkState(images);
    return 0;
}
