// Runs a fuzz target over every file of the folders or files given, as libFuzzer would replay them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

// Defined by the fuzz target this main is linked with, one target to a program.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char* argv[])
{
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const QFileInfo argument(QString::fromLocal8Bit(argv[i]));
        QStringList files{argument.filePath()};
        // Only files directly in the folder are taken, not those in its subfolders, and sorting by
        // name keeps the replay order the same from run to run.
        if (argument.isDir()) {
            files.clear();
            for (const QFileInfo& entry : QDir(argument.filePath()).entryInfoList(QDir::Files, QDir::Name))
                files.append(entry.filePath());
        }
        for (const QString& name : files) {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot open %s\n", qPrintable(name));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            // The targets may wrap these bytes without copying them, so the array has to outlive
            // the call.
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    // Having replayed nothing counts as a failure, so an empty folder can't pass for a good run.
    return replayed > 0 ? 0 : 1;
}
