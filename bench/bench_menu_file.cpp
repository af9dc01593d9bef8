// Reading and verifying, and writing, a 40-picture menu file (421158 bytes) in memory, against the floor
// of copying the same bytes and computing one CRC over them.
#include "Crc16.h"
#include "Library.h"
#include "MenuFile.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// A pattern rather than one flat colour, with k shifting the red so that no two pictures are
// alike: in picture 2 the pixel at x = 5, y = 3 is (17, 9, 12).
QList<QImage> fortyPictures()
{
    QList<QImage> images;
    for (int k = 0; k < ZK4_MAX_IMAGES; ++k) {
        QImage image(ZK4_IMAGE_SIDE, ZK4_IMAGE_SIDE, QImage::Format_RGB32);
        for (int y = 0; y < ZK4_IMAGE_SIDE; ++y)
            for (int x = 0; x < ZK4_IMAGE_SIDE; ++x)
                image.setPixel(x, y, qRgb(x * 3 + k, y * 3, (x ^ y) * 2));
        images.append(image);
    }
    return images;
}

QByteArray fortyPictureFile()
{
    // Loaded before the write, which is passed the pictures alone.
    ZK4Menus_loadDefaultLibrary();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ZK4MenuFile_write(buffer, fortyPictures());
    return buffer.data();
}

// The least any reader or writer must do: move every byte once and checksum it once.
void BM_FloorCopyAndCrc(benchmark::State& state)
{
    const QByteArray file = fortyPictureFile();
    // Allocated once outside the timed loop and left unset, because memcpy overwrites every byte
    // before the CRC reads it.
    QByteArray copy(file.size(), Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(copy.data(), file.constData(), size_t(file.size()));
        uint16_t crc = 0;
        // The CRC function takes a 16-bit length, so the file goes through in pieces of at most
        // 65535 bytes: 421158 bytes make six full pieces and one of 27948. XOR folds the results
        // into one value, which is not the CRC of the whole file.
        for (qsizetype at = 0; at < copy.size(); at += 65535)
            crc ^= Utility_getCRC16(copy.constData() + at, uint16_t(std::min<qsizetype>(65535, copy.size() - at)));
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

void BM_ReadAndVerify(benchmark::State& state)
{
    QByteArray file = fortyPictureFile();
    QList<QImage> images;
    for (auto _ : state) {
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        if (!ZK4MenuFile_read(buffer, images).ok)
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

void BM_Write(benchmark::State& state)
{
    ZK4Menus_loadDefaultLibrary();
    const QList<QImage> images = fortyPictures();
    QByteArray file;
    file.reserve(ZK4MenuFile_size(ZK4_MAX_IMAGES));
    for (auto _ : state) {
        // Emptied with its reserved block kept, so each pass writes from the start and growing the
        // array is not timed.
        file.resize(0);
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        if (!ZK4MenuFile_write(buffer, images).ok)
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(ZK4MenuFile_size(ZK4_MAX_IMAGES)));
}

} // namespace

BENCHMARK(BM_FloorCopyAndCrc);
BENCHMARK(BM_ReadAndVerify);
BENCHMARK(BM_Write);
BENCHMARK_MAIN();
