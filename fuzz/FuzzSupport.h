#pragma once

// What both fuzz targets check after every input: the reader kept to its bounds, and every name the
// editor would show decodes without reading past its field.

#include "Library.h"
#include "MenuFile.h"
#include "NameField.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <cstdlib>

inline void zk4fuzz_checkState(const QList<QImage>& images)
{
    if (images.size() > ZK4_MAX_IMAGES)
        std::abort();
    for (const QImage& image : images)
        if (image.size() != QSize(ZK4_IMAGE_SIDE, ZK4_IMAGE_SIDE) || image.hasAlphaChannel())
            std::abort();
    const ProductLibrary& library = *ZK4Menus_getProductsMenu();
    for (const Product& product : library.products)
        for (const auto& name : product.names)
            (void)Utility_convertUtf8ToUnicode(name, sizeof name);
    const ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    for (const auto& language : groups.names)
        for (const auto& name : language)
            (void)Utility_convertUtf8ToUnicode(name, sizeof name);
}

inline void zk4fuzz_readAndCheck(QByteArray& file)
{
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QList<QImage> images;
    ZK4MenuFile_read(buffer, images);
    zk4fuzz_checkState(images);
}
