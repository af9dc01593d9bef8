// Writes, through the editor's own writer, the menu files that the format description is checked against:
//   built-in.cbr   the built-in library with its 13 pictures
//   40-pictures.cbr every field away from its default: 40 pictures using every 5-bit value, Celsius, 7
//                  groups, reserved bytes, names after an older longer name and a name that fills its field
//   0-pictures.cbr the built-in library without pictures or groups
// Usage: write-sample-menus FOLDER
#include "DefaultImages.h"
#include "Library.h"
#include "MenuFile.h"
#include "NameField.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstring>

namespace {

QList<QImage> patternPictures()
{
    QList<QImage> pictures;
    for (int k = 0; k < ZK4_MAX_IMAGES; ++k) {
        QImage picture(ZK4_IMAGE_SIDE, ZK4_IMAGE_SIDE, QImage::Format_RGB32);
        for (int y = 0; y < ZK4_IMAGE_SIDE; ++y)
            for (int x = 0; x < ZK4_IMAGE_SIDE; ++x)
                picture.setPixel(x, y, qRgb((x * 8 + k) & 0xFF, (y * 8 + 3 * k) & 0xFF, ((x + y) * 4 + 7 * k) & 0xFF));
        pictures.append(picture);
    }
    return pictures;
}

void fillEveryField()
{
    ZK4Menus_loadDefaultLibrary();
    ProductLibrary& library = *ZK4Menus_getProductsMenu();
    ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    library.config.tempUnit = 0;
    library.config.reserved339[0] = 0xA5;
    for (int i = 0; i < int(sizeof library.laneProduct.laneData); ++i)
        library.laneProduct.laneData[i] = uint8_t(i * 7);
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        Product& product = library.products[slot];
        product.reserved583 = uint8_t(slot);
        product.holdTime = uint16_t(60 * slot + 1);
        product.cookTime = uint16_t(3600 - slot);
        product.cookTemp = uint16_t(150 + slot);
        product.cookFlex = uint8_t(slot % 10);
        product.reserved591 = uint8_t(0xFF - slot);
        product.shakeTime1 = uint16_t(10 + slot);
        product.shakeTime2 = uint16_t(20 + slot);
        product.groupMask = uint8_t(1 | (slot << 1));
        product.imageIndex = uint8_t(ZK4_MAX_IMAGES - 1 - slot);
        product.enabled = uint8_t(slot % 2);
        product.aifEnabled = uint8_t(slot % 3 == 0);
        product.reserved600[slot] = 0x5A;
        Utility_copyNameZeroFill(product.names[7], ZK4_PRODUCT_NAME_SIZE,
                                 Utility_convertUnicodeToUtf8(QStringLiteral("Продукт\n%1").arg(slot + 1)));
    }
    // A shorter name over a longer one leaves the longer one's tail after the NUL, as the group name box does.
    Utility_copyName(library.products[0].names[0], ZK4_PRODUCT_NAME_SIZE, "Fries");
    std::memset(library.products[1].names[0], 'W', ZK4_PRODUCT_NAME_SIZE - 1);
    library.products[1].names[0][ZK4_PRODUCT_NAME_SIZE - 1] = '\0';

    groups.groupCount = ZK4_MAX_USER_GROUPS;
    groups.groupOn[4] = 1;
    for (int slot = 1; slot <= ZK4_MAX_USER_GROUPS; ++slot)
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            if (groups.names[language][slot][0] == '\0')
                Utility_copyName(groups.names[language][slot], ZK4_GROUP_NAME_SIZE,
                                 Utility_convertUnicodeToUtf8(QStringLiteral("그룹 %1").arg(slot)));
    for (int i = 0; i < int(sizeof groups.reserved2251); ++i)
        groups.reserved2251[i] = uint8_t(0x80 + i);
}

bool write(const QDir& folder, const char* name, const QList<QImage>& pictures)
{
    const MenuWriteResult result = ZK4MenuFile_writeFile(folder.filePath(QString::fromLatin1(name)), pictures);
    if (!result.ok)
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(result.message));
    return result.ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: write-sample-menus FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    ZK4Menus_loadDefaultLibrary();
    bool ok = write(folder, "built-in.cbr", ZK4Images_defaultProductImages());

    fillEveryField();
    ok = write(folder, "40-pictures.cbr", patternPictures()) && ok;

    ZK4Menus_loadDefaultLibrary();
    ZK4Menus_getProductGroups()->groupCount = 0;
    ok = write(folder, "0-pictures.cbr", {}) && ok;
    return ok ? 0 : 1;
}
