// Any bytes as a menu file, read through the working records and the picture list.
#include "FuzzCrcRepair.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    zk4fuzz_readAndCheck(bytes);
    return 0;
}
