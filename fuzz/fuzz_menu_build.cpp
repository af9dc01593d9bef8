// Any bytes as the JSON form, through build, verify, dump and build again: whatever build accepts, the reader reads
// back, its dump parses, and that builds the same bytes and dumps the same JSON.
#include "FuzzText.h"
#include "MenuJson.h"
#include "QtPictureCodec.h"

#include <QDir>
#include <string>

namespace {

std::string dumped(const MenuRecords& records)
{
    std::string json;
    if (!ZK4MenuJson_dump(records, {}, ZK4Pictures_qtCodec(), json).ok)
        std::abort();
    return json;
}

const MenuRecords& readBack(const QByteArray& file)
{
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    MenuRecords& read = zk4fuzz_records(FuzzRecords::Input);
    if (!ZK4MenuFile_readRecords(buffer, read).ok)
        std::abort();
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    MenuRecords& records = zk4fuzz_records(FuzzRecords::Parsed);
    if (!ZK4MenuJson_parse(json, QDir::tempPath() + QStringLiteral("/zk4-fuzz-none"), ZK4Pictures_qtCodec(), records)
             .ok ||
        !zk4fuzz_buildAndCompare(records))
        return 0;
    const QByteArray first = zk4fuzz_builtFile();
    const std::string dump = dumped(readBack(first));
    if (!ZK4MenuJson_parse(QByteArray::fromStdString(dump), {}, ZK4Pictures_qtCodec(), records).ok ||
        !zk4fuzz_buildAndCompare(records))
        std::abort();
    if (zk4fuzz_builtFile() != first || dumped(readBack(zk4fuzz_builtFile())) != dump)
        std::abort();
    return 0;
}
