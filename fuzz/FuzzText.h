#pragma once

// What both fuzz targets of the text form check: records built back from the JSON form through the editor's
// writer read back sound, and hold what the JSON said wherever the writer keeps it.

#include "MenuBuild.h"
#include "MenuFile.h"

#include <QBuffer>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

enum class FuzzRecords
{
    Input,
    Parsed,
    ReadBack
};

// Records kept for the whole run, one set per role: a fresh set for every input is ~420 KB of fresh pages, which
// under AddressSanitizer cost more than the input's own work. The reader and the parser clear what they fill.
inline MenuRecords& zk4fuzz_records(FuzzRecords role)
{
    static const std::array<std::unique_ptr<MenuRecords>, 3> records = {
        std::make_unique<MenuRecords>(), std::make_unique<MenuRecords>(), std::make_unique<MenuRecords>()};
    return *records[std::size_t(role)];
}

// The same library, as far as the writer keeps what it is given: present products, the configuration but for the
// picture count it sets, the pictures' colour bits, the lane-product record, and the groups but for the
// all-recipes names and the stored count it writes.
inline bool zk4fuzz_sameLibrary(const MenuRecords& given, const MenuRecords& read)
{
    const ProductLibrary& a = given.library;
    const ProductLibrary& b = read.library;
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        if (given.productPresent[slot] &&
            std::memcmp(&a.products[slot].productSlot, &b.products[slot].productSlot, sizeof(Product) - 2) != 0)
            return false;
    if (a.config.tempUnit != b.config.tempUnit || a.config.imageCount != b.config.imageCount ||
        std::memcmp(a.config.reserved339, b.config.reserved339, sizeof a.config.reserved339) != 0)
        return false;
    for (int k = 0; k < a.config.imageCount; ++k)
        for (int i = 0; i < ZK4_IMAGE_SIDE * ZK4_IMAGE_SIDE; ++i) {
            uint16_t before = 0, after = 0;
            std::memcpy(&before, reinterpret_cast<const char*>(&a.icons[k]) + offsetof(Icon, pixels) + 2 * i, 2);
            std::memcpy(&after, reinterpret_cast<const char*>(&b.icons[k]) + offsetof(Icon, pixels) + 2 * i, 2);
            if ((before & 0x7FFF) != after)
                return false;
        }
    if (given.lanePresent && std::memcmp(a.laneProduct.laneData, b.laneProduct.laneData, sizeof a.laneProduct.laneData))
        return false;
    const ProductGroups_Tag& g = given.groups;
    const ProductGroups_Tag& h = read.groups;
    if (std::memcmp(g.groupOn, h.groupOn, sizeof g.groupOn) != 0 ||
        std::memcmp(g.reserved2251, h.reserved2251, sizeof g.reserved2251) != 0 ||
        h.groupCount != (g.groupCount == 0 ? 1 : g.groupCount))
        return false;
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        for (int slot = 1; slot < ZK4_GROUP_SLOTS; ++slot)
            if (std::memcmp(g.names[language][slot], h.names[language][slot], ZK4_GROUP_NAME_SIZE) != 0)
                return false;
    return true;
}

// Builds the records without the rules, as a technician's repair would, reads the file back and aborts unless
// it reads sound and holds the same library. Records no file can hold (more group slots than the record has) are
// refused, with a reason; the bytes built are left in zk4fuzz_builtFile().
inline QByteArray& zk4fuzz_builtFile()
{
    // The file's bytes are kept between inputs for the same reason as the records.
    static QByteArray file;
    return file;
}

inline bool zk4fuzz_buildAndCompare(const MenuRecords& records)
{
    QByteArray& file = zk4fuzz_builtFile();
    file.resize(0);
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    MenuBuildOptions repair;
    repair.rules = false;
    const MenuBuildResult built = ZK4MenuBuild_write(records, repair, buffer);
    if (!built.ok && !built.refusals.isEmpty())
        return false;
    if (!built.ok)
        std::abort();
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    MenuRecords& read = zk4fuzz_records(FuzzRecords::ReadBack);
    if (!ZK4MenuFile_readRecords(buffer, read).ok || !zk4fuzz_sameLibrary(records, read))
        std::abort();
    return true;
}

// The same stored bytes, CRC fields aside: what the JSON form must carry exactly.
inline bool zk4fuzz_sameRecords(const MenuRecords& a, const MenuRecords& b)
{
    const auto same = [](const void* x, const void* y, std::size_t size) {
        return std::memcmp(static_cast<const char*>(x) + 2, static_cast<const char*>(y) + 2, size - 2) == 0;
    };
    const ProductLibrary& p = a.library;
    const ProductLibrary& q = b.library;
    if (!same(&p.header, &q.header, sizeof p.header) || !same(&p.config, &q.config, sizeof p.config) ||
        a.lanePresent != b.lanePresent || !same(&p.laneProduct, &q.laneProduct, sizeof p.laneProduct) ||
        !same(&a.groups, &b.groups, sizeof a.groups))
        return false;
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        if (a.productPresent[slot] != b.productPresent[slot] ||
            !same(&p.products[slot], &q.products[slot], sizeof(Product)))
            return false;
    for (int k = 0; k < p.config.imageCount; ++k)
        if (!same(&p.icons[k], &q.icons[k], sizeof(Icon)))
            return false;
    return true;
}
