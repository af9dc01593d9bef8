// Any bytes as the JSON form: a clear refusal, or records that build into a file that reads back sound and holds
// them.
#include "FuzzText.h"
#include "MenuJson.h"
#include "QtPictureCodec.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    MenuRecords& records = zk4fuzz_records(FuzzRecords::Parsed);
    // Relative picture names are looked for in a folder that holds none.
    const MenuTextResult parsed =
        ZK4MenuJson_parse(json, QDir::tempPath() + QStringLiteral("/zk4-fuzz-none"), ZK4Pictures_qtCodec(), records);
    if (parsed.ok != parsed.message.isEmpty())
        std::abort();
    if (parsed.ok)
        zk4fuzz_buildAndCompare(records);
    return 0;
}
