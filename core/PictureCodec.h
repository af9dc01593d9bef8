#pragma once

// Decoding and encoding picture files, which takes Qt's GUI library. The JSON form reads and writes the picture
// files it names through one of these, so that a program that only checks or converts menu files loads that
// library only when it meets a picture file. QtPictureCodec.h has the one that decodes with Qt.

#include "MenuFileFormat.h"

#include <QByteArray>
#include <QString>

class QIODevice;

class PictureCodec
{
public:
    virtual ~PictureCodec() = default;
    // The 70 x 70 picture an open file holds, as its record would store it; otherwise the reason, starting with
    // printedName, the file's name as a message shows it.
    virtual QString readPicture(QIODevice& file, const QString& printedName, PicturePixels& pixels) const = 0;
    // The picture as the bytes of a PNG file; otherwise the reason.
    virtual QString writePng(const PicturePixels& pixels, QByteArray& png) const = 0;
};
