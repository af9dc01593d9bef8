#pragma once

// What of zk4tabulo-cli needs Qt's GUI library: decoding and encoding picture files, the built-in pictures and
// the chart. The program loads that part only when a command needs it (CliPictureModule.h), so that checking,
// comparing and converting files starts on QtCore alone; the tests link it in (pictures/QtCliPictures.h).

#include "MenuFileFormat.h"
#include "PictureCodec.h"

#include <QList>
#include <QString>
#include <memory>
#include <mutex>

class QCoreApplication;
struct CliContext;

// The chart command's arguments, checked.
struct CliChartRequest
{
    QString file;
    QString output;
    int language = 0;
    int group = 0;
    bool all = false;
    bool letter = false;
    bool png = false;
};

class CliPictures
{
public:
    virtual ~CliPictures() = default;
    // The application for a command that measures and draws text, on the offscreen platform.
    virtual std::unique_ptr<QCoreApplication> drawingApplication(int& argc, char** argv) const = 0;
    virtual const PictureCodec& codec() const = 0;
    // The blank picture, then the twelve built-in ones, as the editor's New holds them.
    virtual QList<PicturePixels> defaultPictures() const = 0;
    virtual void writeChart(CliContext& context, const CliChartRequest& request) const = 0;
};

// The part as the commands reach it: loaded the first time it is asked for, once for every thread. As a codec it
// hands each picture file to the part, or refuses it with the reason the part could not be loaded.
class CliPictureSource final : public PictureCodec
{
public:
    using Load = const CliPictures* (*)(QString& why);
    explicit CliPictureSource(Load load) : load(load) {}

    // The part, or null with the reason in why.
    const CliPictures* pictures(QString& why) const;

    QString readPicture(QIODevice& file, const QString& printedName, PicturePixels& pixels) const override;
    QString writePng(const PicturePixels& pixels, QByteArray& png) const override;

private:
    Load load;
    mutable std::once_flag loaded;
    mutable const CliPictures* part = nullptr;
    mutable QString failure;
};
