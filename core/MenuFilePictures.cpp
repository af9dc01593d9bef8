/*
 * Lets the editor write and read menu files with its pictures as QImage. Each public function here
 * converts the picture list and leaves the records, the file and the checks to the overload of the
 * same name that takes PicturePixels. Writes convert before that call; reads convert after it,
 * whatever its result.
 */
#include "ImageConversion.h"
#include "MenuFile.h"
#include "MenuSource.h"

namespace {

QList<PicturePixels> pixelsOf(const QList<QImage>& images)
{
    // Sized in full first, as the conversion writes straight into each picture's array; picture k
    // keeps its place k.
    QList<PicturePixels> pictures(images.size());
    for (qsizetype k = 0; k < images.size(); ++k)
        Utility_imageToZK4Pixels(images[k], reinterpret_cast<uint8_t*>(pictures[k].data()));
    return pictures;
}

void setImages(const QList<PicturePixels>& pictures, QList<QImage>& images)
{
    images.clear();
    images.reserve(pictures.size());
    for (const PicturePixels& pixels : pictures)
        images.append(Utility_zk4PixelsToImage(reinterpret_cast<const uint8_t*>(pixels.data())));
}

} // namespace

MenuWriteResult ZK4MenuFile_write(QIODevice& device, const QList<QImage>& images)
{
    // The converted list's element type picks the PicturePixels overload, so this is no call to
    // itself.
    return ZK4MenuFile_write(device, pixelsOf(images));
}

MenuWriteResult ZK4MenuFile_writeLibrary(QIODevice& device, ProductLibrary& library, ProductGroups_Tag& groups,
                                         const QList<QImage>& images)
{
    return ZK4MenuFile_writeLibrary(device, library, groups, pixelsOf(images));
}

MenuWriteResult ZK4MenuFile_writeLibraryFile(const QString& fileName, ProductLibrary& library,
                                             ProductGroups_Tag& groups, const QList<QImage>& images)
{
    return ZK4MenuFile_writeLibraryFile(fileName, library, groups, pixelsOf(images));
}

MenuWriteResult ZK4MenuFile_writeFile(const QString& fileName, const QList<QImage>& images)
{
    return ZK4MenuFile_writeFile(fileName, pixelsOf(images));
}

MenuReadResult ZK4MenuFile_read(QIODevice& device, QList<QImage>& images)
{
    QList<PicturePixels> pictures;
    const MenuReadResult read = ZK4MenuFile_read(device, pictures);
    // Runs after a failed read too: images then holds the pictures read before the failure and
    // none of its old ones.
    setImages(pictures, images);
    return read;
}

MenuReadResult ZK4MenuFile_readFile(const QString& fileName, QList<QImage>& images)
{
    QList<PicturePixels> pictures;
    const MenuReadResult read = ZK4MenuFile_readFile(fileName, pictures);
    setImages(pictures, images);
    return read;
}

void ZK4MenuSource_editorRecords(const MenuRecords& records, ProductLibrary& library, ProductGroups_Tag& groups,
                                 QList<QImage>& images)
{
    QList<PicturePixels> pictures;
    ZK4MenuSource_editorRecords(records, library, groups, pictures);
    setImages(pictures, images);
}
