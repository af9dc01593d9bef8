#pragma once

// The menu file's writer and reader with the pictures as the editor holds them, as QImage
// (ImageConversion.h); MenuFileFormat.h describes each function, here with QImage for PicturePixels.

#include "MenuFileFormat.h"

#include <QImage>
#include <QList>

MenuWriteResult ZK4MenuFile_write(QIODevice& device, const QList<QImage>& images);
MenuWriteResult ZK4MenuFile_writeLibrary(QIODevice& device, ProductLibrary& library, ProductGroups_Tag& groups,
                                         const QList<QImage>& images);
MenuWriteResult ZK4MenuFile_writeLibraryFile(const QString& fileName, ProductLibrary& library,
                                             ProductGroups_Tag& groups, const QList<QImage>& images);
MenuWriteResult ZK4MenuFile_writeFile(const QString& fileName, const QList<QImage>& images);

MenuReadResult ZK4MenuFile_read(QIODevice& device, QList<QImage>& images);
MenuReadResult ZK4MenuFile_readFile(const QString& fileName, QList<QImage>& images);

// The records as an editor that has just started holds them once it has opened a file storing them
// (MenuSource.h), the pictures as QImage.
void ZK4MenuSource_editorRecords(const MenuRecords& records, ProductLibrary& library, ProductGroups_Tag& groups,
                                 QList<QImage>& images);
