// zk4tabulo-cli verify over thousands of 40-picture files (421158 bytes each) against reading the same files
// once with cat, in the same run and from the same page cache: the two commands are timed as whole processes.
// Counts of 1000, 4000 and 10000 files show whether the time grows linearly with the count.
#include "Library.h"
#include "MenuFile.h"
#include "ProcessPairs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int mostFiles = 10000;

QByteArray fortyPictureFile()
{
    QList<QImage> images;
    for (int k = 0; k < ZK4_MAX_IMAGES; ++k) {
        QImage image(ZK4_IMAGE_SIDE, ZK4_IMAGE_SIDE, QImage::Format_RGB32);
        image.fill(qRgb(k * 6, 255 - k * 6, 128));
        images.append(image);
    }
    ZK4Menus_loadDefaultLibrary();
    const QString name = QDir::temp().filePath(QStringLiteral("zk4-bench-verify.cbr"));
    ZK4MenuFile_writeFile(name, images);
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    QFile::remove(name);
    return bytes;
}

// The files, written once for every benchmark of the run.
const std::vector<std::string>& files()
{
    static QTemporaryDir dir;
    static std::vector<std::string> names;
    if (names.empty()) {
        const QByteArray bytes = fortyPictureFile();
        for (int i = 0; i < mostFiles; ++i) {
            const QString name = dir.filePath(QStringLiteral("menu-%1.cbr").arg(i, 5, 10, QLatin1Char('0')));
            QFile file(name);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                std::abort();
            names.push_back(name.toStdString());
        }
    }
    return names;
}

// Runs program with the first count files as its arguments, its output thrown away; false unless it exits 0.
bool run(const std::vector<std::string>& leading, int count)
{
    std::vector<std::string> arguments = leading;
    arguments.insert(arguments.end(), files().begin(), files().begin() + count);
    return zk4bench_runProcess(arguments).ok;
}

void timeCommand(benchmark::State& state, const std::vector<std::string>& leading)
{
    const int count = int(state.range(0));
    files();
    run(leading, count); // the first run brings every file into the page cache
    for (auto _ : state)
        if (!run(leading, count))
            state.SkipWithError("the command failed");
    state.SetBytesProcessed(state.iterations() * count * qint64(ZK4MenuFile_size(ZK4_MAX_IMAGES)));
    state.counters["files"] = count;
}

void BM_CatOnce(benchmark::State& state)
{
    timeCommand(state, {"cat"});
}

void BM_Verify(benchmark::State& state)
{
    timeCommand(state, {ZK4_CLI_PROGRAM, "verify"});
}

} // namespace

BENCHMARK(BM_CatOnce)->Arg(1000)->Arg(4000)->Arg(mostFiles)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Verify)->Arg(1000)->Arg(4000)->Arg(mostFiles)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
