// Writes each picture file given as its decoded pixels (imaging/DecodedImage.h), as FOLDER/NAME.pixels, for the
// program to compile in: run by the build, so the pixels are always those of the PNG files beside it.
#include "DecodedImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cstdio>

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: decode-images FOLDER PICTURE...\n", stderr);
        return 2;
    }
    const QDir folder(arguments[1]);
    for (const QString& picture : arguments.mid(2)) {
        QImageReader reader(picture);
        const QByteArray pixels = ZK4Images_encodeDecoded(reader.read());
        QFile out(folder.filePath(QFileInfo(picture).completeBaseName() + QStringLiteral(".pixels")));
        if (pixels.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(pixels) != pixels.size() || !out.flush()) {
            std::fprintf(stderr, "decode-images: %s: %s\n", qPrintable(picture),
                         qPrintable(pixels.isEmpty() ? reader.errorString() : out.errorString()));
            return 1;
        }
    }
    return 0;
}
