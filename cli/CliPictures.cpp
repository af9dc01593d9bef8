/*
 * Loads the picture part on first use and passes each codec call on to it. The result and the
 * failure text are kept, so a failed load is not tried again.
 */
#include "CliPictures.h"

const CliPictures* CliPictureSource::pictures(QString& why) const
{
    std::call_once(loaded, [this] { part = load(failure); });
    if (!part)
        why = failure;
    return part;
}

QString CliPictureSource::readPicture(QIODevice& file, const QString& printedName, PicturePixels& pixels) const
{
    QString why;
    const CliPictures* loadedPart = pictures(why);
    // The reason follows the file's name here; writePng has no name to give.
    return loadedPart ? loadedPart->codec().readPicture(file, printedName, pixels)
                      : printedName + QStringLiteral(": ") + why;
}

QString CliPictureSource::writePng(const PicturePixels& pixels, QByteArray& png) const
{
    QString why;
    const CliPictures* loadedPart = pictures(why);
    return loadedPart ? loadedPart->codec().writePng(pixels, png) : why;
}
