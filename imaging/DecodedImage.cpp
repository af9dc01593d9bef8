/*
 * Flattens a 32-bit QImage into one byte array and rebuilds it, with an empty array or a null
 * picture as the sign of failure. Both directions share the header size and the format test, so
 * the reader takes back what the encoder wrote as long as neither side is over 4096. Header
 * numbers are converted to little-endian, while pixel rows are copied as they lie in memory.
 */
#include "DecodedImage.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {

constexpr qsizetype headerBytes = 5 * sizeof(quint32);

// Both functions count four bytes to a pixel, which holds for these layouts.
bool thirtyTwoBits(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

QByteArray ZK4Images_encodeDecoded(const QImage& image)
{
    if (image.isNull() || !thirtyTwoBits(image.format()))
        return {};
    // Widening the width first keeps the product out of int: 70 x 70 gives 20 + 19600 = 19620
    // bytes. The array can start uninitialized because the header and rows fill all of it.
    QByteArray bytes(headerBytes + qsizetype(image.width()) * image.height() * 4, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    qToLittleEndian<quint32>(quint32(image.width()), out);
    qToLittleEndian<quint32>(quint32(image.height()), out + 4);
    qToLittleEndian<quint32>(quint32(image.format()), out + 8);
    qToLittleEndian<quint32>(quint32(image.dotsPerMeterX()), out + 12);
    qToLittleEndian<quint32>(quint32(image.dotsPerMeterY()), out + 16);
    out += headerBytes;
    for (int y = 0; y < image.height(); ++y, out += image.width() * 4)
        std::memcpy(out, image.constScanLine(y), std::size_t(image.width()) * 4);
    return bytes;
}

QImage ZK4Images_readDecoded(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < headerBytes)
        return {};
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 width = qFromLittleEndian<quint32>(data);
    const quint32 height = qFromLittleEndian<quint32>(data + 4);
    const auto format = QImage::Format(qFromLittleEndian<quint32>(data + 8));
    // Checked as any file is, though the program's own are made by its build.
    if (!thirtyTwoBits(format) || width == 0 || height == 0 || width > 4096 || height > 4096 ||
        bytes.size() != headerBytes + qsizetype(width) * height * 4)
        return {};
    // The sides are now between 1 and 4096 and the byte count matches them exactly, so the casts
    // fit and the row copies end at the last byte.
    QImage image(int(width), int(height), format);
    image.setDotsPerMeterX(int(qFromLittleEndian<quint32>(data + 12)));
    image.setDotsPerMeterY(int(qFromLittleEndian<quint32>(data + 16)));
    const uchar* row = data + headerBytes;
    for (int y = 0; y < image.height(); ++y, row += width * 4)
        std::memcpy(image.scanLine(y), row, std::size_t(width) * 4);
    return image;
}
