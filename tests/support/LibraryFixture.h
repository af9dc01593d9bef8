#pragma once

// Helpers for tests that need a menu file: the built-in library as file bytes, and ways to damage them.

#include "DefaultImages.h"
#include "Library.h"
#include "MenuFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <cstring>

inline QByteArray writeToBytes(const QList<QImage>& images)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const MenuWriteResult result = ZK4MenuFile_write(buffer, images);
    return result.ok ? buffer.data() : QByteArray();
}

// The file the editor writes for the built-in library.
inline QByteArray defaultMenuBytes()
{
    ZK4Menus_loadDefaultLibrary();
    return writeToBytes(ZK4Images_defaultProductImages());
}

inline MenuReadResult readFromBytes(const QByteArray& bytes, QList<QImage>& images)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ZK4MenuFile_read(buffer, images);
}

template <typename T> T readAt(const QByteArray& bytes, qsizetype position)
{
    T value;
    std::memcpy(&value, bytes.constData() + position, sizeof value);
    return value;
}

template <typename T> void writeAt(QByteArray& bytes, qsizetype position, T value)
{
    std::memcpy(bytes.data() + position, &value, sizeof value);
}
