/*
 * Fixes the byte layout of the menu records and proves it at compile time. ProductLibrary nests
 * the header, the configuration, the products, the icons and the lane record back to back, while
 * ProductGroups_Tag is a record of its own outside it. Each record starts with a 16-bit CRC field.
 * The assertions at the end pin sizes and offsets, so a changed type, count or order stops the
 * build instead of shifting file bytes.
 */
#pragma once

// The menu library records. These structs are the bytes of the .cbr menu file: the writer copies them
// to the file as they are and the reader copies file bytes straight back, so nothing may be reordered.

#include "Languages.h"

#include <bit>
#include <cstddef>
#include <cstdint>

// Fields are copied without byte swapping: a big-endian build would write 640 (0x0280) as 02 80
// where the file has 80 02.
static_assert(std::endian::native == std::endian::little, "the records are little-endian file bytes");
// An eleventh language would lengthen each product's names by 58 bytes and push the fields after
// them off their offsets.
static_assert(ZK4_LANGUAGE_COUNT == 10, "the records hold a name in each of ten languages");

inline constexpr int ZK4_PRODUCT_COUNT = 40;
inline constexpr int ZK4_GROUP_SLOTS = 8;
inline constexpr int ZK4_MAX_USER_GROUPS = ZK4_GROUP_SLOTS - 1;
inline constexpr int ZK4_MAX_IMAGES = 40;
inline constexpr int ZK4_IMAGE_SIDE = 70;
inline constexpr int ZK4_PRODUCT_NAME_SIZE = 58;
inline constexpr int ZK4_GROUP_NAME_SIZE = 28;

#pragma pack(push, 1)

struct LibraryHeader
{
    uint16_t headerCrc;
    uint16_t fileRevision;
    uint32_t configOffset;
    uint32_t productOffsets[ZK4_PRODUCT_COUNT];
    uint32_t imageOffsets[ZK4_MAX_IMAGES];
    uint32_t groupsOffset;
    uint32_t laneProductOffset;
};

struct LibraryConfig
{
    uint16_t configCrc;
    uint8_t imageCount;
    // Numbered by its offset in ProductLibrary, 336 + 3; the other reserved fields count from the
    // start of their own record.
    uint8_t reserved339[12];
    uint8_t tempUnit;
};

struct Product
{
    uint16_t recordCrc;
    uint8_t productSlot;
    // The language comes first. A name may fill all 58 bytes without a NUL, so a reader has to
    // stop at the field's end as well.
    char names[ZK4_LANGUAGE_COUNT][ZK4_PRODUCT_NAME_SIZE];
    uint8_t reserved583;
    // Sixteen bits end at 65535, so a value has to be checked before it is narrowed: 65536 would
    // be stored as 0.
    uint16_t holdTime;
    uint16_t cookTime;
    uint16_t cookTemp;
    uint8_t cookFlex;
    uint8_t reserved591;
    uint16_t shakeTime1;
    uint16_t shakeTime2;
    uint8_t groupMask;
    uint8_t imageIndex;
    uint8_t enabled;
    uint8_t aifEnabled;
    uint8_t reserved600[40];
};

struct Icon
{
    uint16_t recordCrc;
    uint16_t signature;
    uint16_t fixed100;
    uint16_t width;
    uint16_t height;
    uint16_t rowBytes;
    uint16_t bitsPerPixel;
    uint16_t reserved14;
    uint16_t reserved16;
    // 70 x 70 pixels of two bytes take 9800 bytes; the 18 bytes before them make up the record's
    // 9818.
    uint16_t pixels[ZK4_IMAGE_SIDE * ZK4_IMAGE_SIDE];
};

struct LaneProductRecord
{
    uint16_t recordCrc;
    uint8_t laneData[192];
};

// Product n starts at 352 + 640 * n and icon n at 25952 + 9818 * n, counting from 0, so icon 1 is
// at 35770.
struct ProductLibrary
{
    LibraryHeader header;
    LibraryConfig config;
    Product products[ZK4_PRODUCT_COUNT];
    Icon icons[ZK4_MAX_IMAGES];
    LaneProductRecord laneProduct;
};

struct ProductGroups_Tag
{
    uint16_t recordCrc;
    uint8_t groupCount;
    uint8_t groupOn[ZK4_GROUP_SLOTS];
    // Language first, then group slot: language 1, slot 2 starts at 11 + 28 * (8 * 1 + 2) = 291.
    char names[ZK4_LANGUAGE_COUNT][ZK4_GROUP_SLOTS][ZK4_GROUP_NAME_SIZE];
    uint8_t reserved2251[41];
};

#pragma pack(pop)

static_assert(sizeof(LibraryHeader) == 336);
static_assert(offsetof(LibraryHeader, headerCrc) == 0);
static_assert(offsetof(LibraryHeader, fileRevision) == 2);
static_assert(offsetof(LibraryHeader, configOffset) == 4);
static_assert(offsetof(LibraryHeader, productOffsets) == 8);
static_assert(offsetof(LibraryHeader, imageOffsets) == 168);
static_assert(offsetof(LibraryHeader, groupsOffset) == 328);
static_assert(offsetof(LibraryHeader, laneProductOffset) == 332);

static_assert(sizeof(LibraryConfig) == 16);
static_assert(offsetof(LibraryConfig, configCrc) == 0);
static_assert(offsetof(LibraryConfig, imageCount) == 2);
static_assert(offsetof(LibraryConfig, reserved339) == 3);
static_assert(offsetof(LibraryConfig, tempUnit) == 15);

static_assert(sizeof(Product) == 640);
static_assert(offsetof(Product, recordCrc) == 0);
static_assert(offsetof(Product, productSlot) == 2);
static_assert(offsetof(Product, names) == 3);
static_assert(offsetof(Product, reserved583) == 583);
static_assert(offsetof(Product, holdTime) == 584);
static_assert(offsetof(Product, cookTime) == 586);
static_assert(offsetof(Product, cookTemp) == 588);
static_assert(offsetof(Product, cookFlex) == 590);
static_assert(offsetof(Product, reserved591) == 591);
static_assert(offsetof(Product, shakeTime1) == 592);
static_assert(offsetof(Product, shakeTime2) == 594);
static_assert(offsetof(Product, groupMask) == 596);
static_assert(offsetof(Product, imageIndex) == 597);
static_assert(offsetof(Product, enabled) == 598);
static_assert(offsetof(Product, aifEnabled) == 599);
static_assert(offsetof(Product, reserved600) == 600);

static_assert(sizeof(Icon) == 9818);
static_assert(offsetof(Icon, recordCrc) == 0);
static_assert(offsetof(Icon, signature) == 2);
static_assert(offsetof(Icon, fixed100) == 4);
static_assert(offsetof(Icon, width) == 6);
static_assert(offsetof(Icon, height) == 8);
static_assert(offsetof(Icon, rowBytes) == 10);
static_assert(offsetof(Icon, bitsPerPixel) == 12);
static_assert(offsetof(Icon, reserved14) == 14);
static_assert(offsetof(Icon, reserved16) == 16);
static_assert(offsetof(Icon, pixels) == 18);

static_assert(sizeof(LaneProductRecord) == 194);
static_assert(offsetof(LaneProductRecord, laneData) == 2);

// This size depends on the packing: aligned to the header's 4-byte fields, the struct would be
// padded to 418868.
static_assert(sizeof(ProductLibrary) == 418866);
static_assert(offsetof(ProductLibrary, header) == 0);
static_assert(offsetof(ProductLibrary, config) == 336);
static_assert(offsetof(ProductLibrary, products) == 352);
static_assert(offsetof(ProductLibrary, icons) == 25952);
static_assert(offsetof(ProductLibrary, laneProduct) == 418672);

static_assert(sizeof(ProductGroups_Tag) == 2292);
static_assert(offsetof(ProductGroups_Tag, recordCrc) == 0);
static_assert(offsetof(ProductGroups_Tag, groupCount) == 2);
static_assert(offsetof(ProductGroups_Tag, groupOn) == 3);
static_assert(offsetof(ProductGroups_Tag, names) == 11);
static_assert(offsetof(ProductGroups_Tag, reserved2251) == 2251);
