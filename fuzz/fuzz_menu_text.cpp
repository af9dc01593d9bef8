// Any bytes as a menu file: every file the reader accepts survives dump, parse and build with the same records.
#include "FuzzCrcRepair.h"
#include "FuzzText.h"
#include "MenuJson.h"
#include "QtPictureCodec.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    MenuRecords& records = zk4fuzz_records(FuzzRecords::Input);
    if (!ZK4MenuFile_readRecords(file, records).ok)
        return 0;
    std::string json;
    if (!ZK4MenuJson_dump(records, {}, ZK4Pictures_qtCodec(), json).ok)
        std::abort();
    MenuRecords& parsed = zk4fuzz_records(FuzzRecords::Parsed);
    if (!ZK4MenuJson_parse(QByteArray::fromStdString(json), {}, ZK4Pictures_qtCodec(), parsed).ok)
        std::abort();
    if (!zk4fuzz_sameRecords(records, parsed))
        std::abort();
    // A file the reader took holds nothing a build refuses.
    if (!zk4fuzz_buildAndCompare(parsed))
        std::abort();
    return 0;
}
