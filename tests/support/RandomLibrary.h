/*
 * Fills the shared library behind ZK4Menus_getProductsMenu and ZK4Menus_getProductGroups with
 * random values, and makes picture lists to go with it. randomLibrary starts from the default
 * library and keeps to ranges that fit together, while randomOddities writes stranger bytes over
 * whatever is there, so it has to run second. All draws come from the caller's generator, so
 * adding or reordering one changes what a given seed produces.
 */
#pragma once

// Seeded random libraries and picture lists, for the properties that must hold for every library.

#include "CharSet.h"
#include "Library.h"
#include "NameField.h"

#include <QImage>
#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <cstddef>
#include <iterator>

// A name the editor could have stored: up to two lines of characters the controller shows.
inline QString randomName(QRandomGenerator& random, int language)
{
    static const char16_t starts[] = {0x20, 0x41, 0x410, 0xAC00, 0x30A2, 0x4E00};
    QString name;
    const int lines = random.bounded(3);
    // Two full lines of nine characters at three UTF-8 bytes each, plus the line break, make at
    // most 55 bytes.
    const int lineLimit = language == 9 ? 6 : 9;
    for (int line = 0; line < lines; ++line) {
        if (line > 0)
            name += QChar(u'\n');
        const int length = 1 + random.bounded(lineLimit);
        // One start is drawn per line, so a line stays within 26 neighbouring characters, such as
        // U+0410 to U+0429.
        const char16_t start = starts[random.bounded(int(std::size(starts)))];
        for (int i = 0; i < length; ++i) {
            const auto c = char16_t(start + random.bounded(26));
            name += ZK4CharSet_isCharMapped(c, uint8_t(language)) ? QChar(c) : QChar(u'A');
        }
    }
    return name;
}

inline void randomLibrary(QRandomGenerator& random)
{
    ZK4Menus_loadDefaultLibrary();
    ProductLibrary& library = *ZK4Menus_getProductsMenu();
    ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    library.config.tempUnit = uint8_t(random.bounded(2));
    // fillRange counts 32-bit values, not bytes, hence the division by 4.
    random.fillRange(reinterpret_cast<quint32*>(library.laneProduct.laneData), 192 / 4);
    groups.groupCount = uint8_t(random.bounded(8));
    // Exactly one of the eight slots is on, drawn independently of groupCount.
    const int on = random.bounded(8);
    for (int slot = 0; slot < 8; ++slot)
        groups.groupOn[slot] = slot == on ? 1 : 0;
    // Slot 0 keeps its default name. The others are cut to eight characters before the line break
    // is removed, so they stay on one line.
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        for (int slot = 1; slot < 8; ++slot)
            Utility_copyName(groups.names[language][slot], ZK4_GROUP_NAME_SIZE,
                             Utility_convertUnicodeToUtf8(randomName(random, language).left(8).remove('\n')));
    for (Product& product : library.products) {
        product.enabled = uint8_t(random.bounded(2));
        product.aifEnabled = uint8_t(random.bounded(2));
        // Depends on tempUnit drawn above: 32 to 375 when it is set, otherwise 0 to 190.
        product.cookTemp = uint16_t(library.config.tempUnit ? 32 + random.bounded(344) : random.bounded(191));
        product.cookFlex = uint8_t(random.bounded(10));
        product.cookTime = uint16_t(random.bounded(3601));
        // The upper bound is exclusive, so the longest hold time is 5940 seconds, or 01:39:00.
        product.holdTime = uint16_t(random.bounded(5941));
        // Stays below cookTime; a cook time of 0 is handled apart because bounded needs a positive
        // limit.
        product.shakeTime1 = uint16_t(product.cookTime ? random.bounded(int(product.cookTime)) : 0);
        product.shakeTime2 = 0;
        // Bit 0 is set in both cases: a draw of 0x46 gives 0x47, and a disabled product has bit 0
        // alone.
        product.groupMask = product.enabled ? uint8_t(1 | random.bounded(256)) : 1;
        product.imageIndex = uint8_t(random.bounded(40));
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            Utility_copyNameZeroFill(product.names[language], ZK4_PRODUCT_NAME_SIZE,
                                     Utility_convertUnicodeToUtf8(randomName(random, language)));
    }
}

inline QList<QImage> randomPictures(QRandomGenerator& random)
{
    QList<QImage> images;
    // The + 1 makes a full list possible; 0 gives an empty one.
    const int count = random.bounded(ZK4_MAX_IMAGES + 1);
    for (int k = 0; k < count; ++k) {
        QImage image(ZK4_IMAGE_SIDE, ZK4_IMAGE_SIDE, QImage::Format_RGB32);
        // Every pixel gets a random 24-bit colour under an opaque top byte, as Format_RGB32
        // expects.
        for (int y = 0; y < ZK4_IMAGE_SIDE; ++y)
            for (int x = 0; x < ZK4_IMAGE_SIDE; ++x)
                image.setPixel(x, y, 0xFF000000u | random.bounded(0x1000000u));
        images.append(image);
    }
    return images;
}

// Bytes a file written elsewhere may hold and the editor carries unchanged: leftovers after a name's NUL, names
// that are not UTF-8 or fill their field, any value in every byte the editor does not judge.
inline void randomOddities(QRandomGenerator& random)
{
    ProductLibrary& library = *ZK4Menus_getProductsMenu();
    ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    const auto fill = [&random](void* data, std::size_t size) {
        auto* bytes = static_cast<unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(random.bounded(256));
    };
    const auto oddName = [&](char* field, std::size_t width) {
        switch (random.bounded(4)) {
        case 0: // leftovers after the NUL
            // If the NUL lands on the last byte, the letter below replaces it.
            field[random.bounded(int(width))] = '\0';
            field[width - 1] = char(0x41 + random.bounded(26));
            break;
        case 1: // not UTF-8
            // 0xC0 and 0xC1 never occur in valid UTF-8, so this one byte spoils the name whatever
            // follows.
            field[0] = char(0xC0 + random.bounded(2));
            break;
        case 2: // no NUL at all
            std::fill_n(field, width, char(0x41 + random.bounded(26)));
            break;
        default:
            fill(field, width);
        }
    };
    fill(library.config.reserved339, sizeof library.config.reserved339);
    // Any byte value, not just the 0 or 1 that randomLibrary sets.
    library.config.tempUnit = uint8_t(random.bounded(256));
    for (Product& product : library.products) {
        product.productSlot = uint8_t(random.bounded(256));
        product.reserved583 = uint8_t(random.bounded(256));
        product.reserved591 = uint8_t(random.bounded(256));
        fill(product.reserved600, sizeof product.reserved600);
        product.cookTemp = uint16_t(random.bounded(65536));
        product.enabled = uint8_t(random.bounded(256));
        product.imageIndex = uint8_t(random.bounded(256));
        // About one product in three gets an odd name, in a single language.
        if (random.bounded(3) == 0)
            oddName(product.names[random.bounded(ZK4_LANGUAGE_COUNT)], ZK4_PRODUCT_NAME_SIZE);
    }
    // Kept below the number of slots, unlike the flags after it, which take any byte.
    groups.groupCount = uint8_t(random.bounded(ZK4_GROUP_SLOTS));
    fill(groups.groupOn, sizeof groups.groupOn);
    fill(groups.reserved2251, sizeof groups.reserved2251);
    // Five draws over slots 1 to 7; the same name may be hit twice, and slot 0 is left alone.
    for (int i = 0; i < 5; ++i)
        oddName(groups.names[random.bounded(ZK4_LANGUAGE_COUNT)][1 + random.bounded(7)], ZK4_GROUP_NAME_SIZE);
}
