#pragma once

// A temporary folder to save menu files in, and what a test needs to put files there and look at them.

#include "DefaultImages.h"
#include "Library.h"
#include "MenuFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class MenuFileOnDisk : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    static MenuWriteResult saveDefault(const QString& path)
    {
        ZK4Menus_loadDefaultLibrary();
        return ZK4MenuFile_writeFile(path, ZK4Images_defaultProductImages());
    }

    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files | QDir::System); }
};
