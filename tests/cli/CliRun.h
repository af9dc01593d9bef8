#pragma once

// Runs zk4tabulo-cli's command line in the test's process, capturing both streams, and a fixture with a
// temporary folder for the files a command reads and writes.

#include "Cli.h"
#include "CliPictures.h"
#include "QtCliPictures.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

struct CliRun
{
    int status;
    QString out;
    QString err;
};

// The picture part linked in, as the program loads it.
inline const CliPictureSource& linkedPictures()
{
    static const CliPictureSource source([](QString&) { return &zk4cli_qtPictures(); });
    return source;
}

inline CliRun runCli(QStringList arguments)
{
    arguments.prepend("zk4tabulo-cli");
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = zk4cli_run(arguments, linkedPictures(), outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

class Cli : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readBytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
