#pragma once

// A photo-like picture for the import benchmarks: smooth colour with some grain, so that its PNG neither packs to
// nothing nor is pure noise, and decoding it costs what a photograph's does.

#include <QImage>
#include <QRandomGenerator>

inline QImage zk4bench_photoLike(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = random.bounded(24);
            line[x] = qRgb((x * 255 / width + grain) & 0xFF, (y * 255 / height + grain) & 0xFF, ((x + y) / 24) & 0xFF);
        }
    }
    return picture;
}
