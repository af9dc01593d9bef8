/*
 * Compares two sets of menu records and describes each difference as a line of text.
 * ZK4MenuDiff_compare handles the configuration, the lane-product record and the header itself and
 * calls one helper each for products, pictures and groups. All of them append to the same list, so
 * the order of the calls is the order of the output. Neither side is changed. The CRCs of the
 * configuration and of the products are not compared, so a difference in those alone gives no
 * line.
 */
#include "MenuDiff.h"

#include "Library.h"
#include "MenuRules.h"
#include "NameField.h"
#include "ProductRules.h"
#include "TerminalText.h"
#include "TimeValues.h"

#include <cstddef>
#include <cstring>

namespace {

QString hex(const void* data, std::size_t size)
{
    // The explicit size keeps zero bytes in the output: the two bytes 0x41 0x00 become "4100",
    // where reading up to a terminator would stop after "41".
    return QString::fromLatin1(QByteArray(static_cast<const char*>(data), qsizetype(size)).toHex());
}

// A name as its text in quotation marks when the field holds exactly that, otherwise the field's bytes.
QString nameText(const char* field, std::size_t width)
{
    // Fields with different bytes can decode to the same text. Showing the bytes of an irregular
    // field keeps such a change visible instead of printing the same name on both sides of the
    // arrow.
    if (!Utility_isPlainNameField(field, width))
        return QStringLiteral("bytes ") + hex(field, width);
    return ZK4Text_quoted(Utility_convertUtf8ToUnicode(field, width));
}

// The pointers carry no type, so the caller must pass two fields of the same layout with at least
// Size bytes each.
template <std::size_t Size> bool differ(const void* a, const void* b)
{
    return std::memcmp(a, b, Size) != 0;
}

QString arrow(const QString& before, const QString& after)
{
    return before + QStringLiteral(" → ") + after;
}

QString flagText(uint8_t value, const char* on, const char* off)
{
    // Only 1 and 0 have words. Another value is shown as its number, so a change from 1 to 2 reads
    // "AIF Enabled → 2" and not as the same word twice.
    if (value == 1)
        return QLatin1String(on);
    if (value == 0)
        return QLatin1String(off);
    return QString::number(value);
}

// "product 5" and, when it has one, its English name as the product list shows it, on one line.
QString productLabel(const Product& product, int slot)
{
    // Slots count from 0 and the displayed numbers from 1: slot 4 is "product 5".
    const QString label = QStringLiteral("product %1").arg(slot + 1);
    const QString name = Utility_convertUtf8ToUnicode(product.names[0], ZK4_PRODUCT_NAME_SIZE);
    if (name.isEmpty())
        return label;
    return label + u' ' + ZK4Text_quoted(QString(name).replace(u'\n', u' '));
}

// Expects a record in this slot on both sides; compareProducts checks that first. The label is
// made from the earlier record, so the lines of a renamed product carry its old name.
void compareProduct(const MenuRecords& a, const MenuRecords& b, int slot, QStringList& lines)
{
    const Product& before = a.library.products[slot];
    const Product& after = b.library.products[slot];
    const QString label = productLabel(before, slot);
    const auto add = [&](const QString& change) { lines.append(label + QStringLiteral(": ") + change); };

    // These lines go past add, because the label would repeat a name that the line itself shows
    // before and after.
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        if (differ<ZK4_PRODUCT_NAME_SIZE>(before.names[language], after.names[language]))
            lines.append(QStringLiteral("product %1 name (%2): ").arg(slot + 1).arg(ZK4Menus_languageName(language)) +
                         arrow(nameText(before.names[language], ZK4_PRODUCT_NAME_SIZE),
                               nameText(after.names[language], ZK4_PRODUCT_NAME_SIZE)));
    // The values are compared as stored, but each is put into words with its own library's
    // temperature unit. When just the unit differs, the stored values are equal and no product
    // line appears; the temperature unit line reports it.
    for (ProductSetting setting : ZK4_PRODUCT_SETTINGS) {
        const int was = ZK4Product_settingValue(before, setting);
        const int is = ZK4Product_settingValue(after, setting);
        if (was != is)
            add(ZK4Product_settingCaption(setting) + u' ' +
                arrow(ZK4Product_settingText(setting, was, a.library.config.tempUnit),
                      ZK4Product_settingText(setting, is, b.library.config.tempUnit)));
    }
    if (before.enabled != after.enabled)
        add(arrow(flagText(before.enabled, "Product Enabled", "Product Disabled"),
                  flagText(after.enabled, "Product Enabled", "Product Disabled")));
    if (before.aifEnabled != after.aifEnabled)
        add(arrow(flagText(before.aifEnabled, "AIF Enabled", "AIF Disabled"),
                  flagText(after.aifEnabled, "AIF Enabled", "AIF Disabled")));
    if (before.imageIndex != after.imageIndex)
        add(QStringLiteral("picture %1 → %2").arg(before.imageIndex).arg(after.imageIndex));
    const unsigned maskAfter = after.groupMask;
    // The exclusive or leaves a 1 for each group whose membership changed. Going from 0x0D to 0x0B
    // gives 0x06, bits 1 and 2: bit 1 is set afterwards, so "added to group 1", and bit 2 is
    // clear, so "removed from group 2".
    const unsigned changed = unsigned(before.groupMask) ^ maskAfter;
    for (int slotBit = 0; slotBit < ZK4_GROUP_SLOTS; ++slotBit) {
        if ((changed >> slotBit & 1u) == 0)
            continue;
        const QString group =
            slotBit == 0 ? QStringLiteral("the all-recipes group") : QStringLiteral("group %1").arg(slotBit);
        add(((maskAfter >> slotBit & 1u) != 0 ? QStringLiteral("added to ") : QStringLiteral("removed from ")) + group);
    }
    // Prints the stored numbers, which count from 0 in the built-in library: the record labelled
    // "product 5" has productSlot 4 there.
    if (before.productSlot != after.productSlot)
        add(QStringLiteral("productSlot %1 → %2").arg(before.productSlot).arg(after.productSlot));
    // However many of these bytes differ, they give one line, since there is no wording for their
    // content.
    if (before.reserved583 != after.reserved583 || before.reserved591 != after.reserved591 ||
        differ<sizeof before.reserved600>(before.reserved600, after.reserved600))
        add(QStringLiteral("reserved bytes changed"));
}

void compareProducts(const MenuRecords& a, const MenuRecords& b, QStringList& lines)
{
    // Contents are compared only where both sides have a record. A slot with a record on one side
    // gives a single line without its values, and a slot without a record on either side gives
    // none.
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        const bool was = a.productPresent[slot];
        const bool is = b.productPresent[slot];
        if (was && is)
            compareProduct(a, b, slot, lines);
        else if (was != is)
            lines.append(QStringLiteral("product %1: ").arg(slot + 1) +
                         (is ? QStringLiteral("record added") : QStringLiteral("record removed")));
    }
}

// Pictures are matched by position, not by content. If entry 2 of five different pictures is
// deleted, entries 2 and 3 are reported as changed and entry 4 as removed.
void comparePictures(const MenuRecords& a, const MenuRecords& b, QStringList& lines)
{
    const int before = a.library.config.imageCount;
    const int after = b.library.config.imageCount;
    // Runs to the larger count so that additions and removals are both seen. The second limit
    // keeps k inside the picture records even when a stored count is higher.
    for (int k = 0; k < std::max(before, after) && k < ZK4_MAX_IMAGES; ++k) {
        // k is below the larger count, so reaching the earlier count means the picture exists only
        // in b. The contents are compared when both sides have the entry, leaving out the first
        // two bytes of each Icon; the size is reduced by the same 2 so that the comparison ends
        // with the record.
        if (k >= before)
            lines.append(QStringLiteral("picture %1 added").arg(k));
        else if (k >= after)
            lines.append(QStringLiteral("picture %1 removed").arg(k));
        else if (differ<sizeof(Icon) - 2>(reinterpret_cast<const char*>(&a.library.icons[k]) + 2,
                                          reinterpret_cast<const char*>(&b.library.icons[k]) + 2))
            lines.append(QStringLiteral("picture %1 changed").arg(k));
    }
}

void compareGroups(const MenuRecords& a, const MenuRecords& b, QStringList& lines)
{
    const ProductGroups_Tag& before = a.groups;
    const ProductGroups_Tag& after = b.groups;
    const int countBefore = ZK4MenuRules_userGroupCount(a);
    const int countAfter = ZK4MenuRules_userGroupCount(b);
    // Different stored counts can stand for the same number of user groups. The second branch
    // reports that case, which the first would miss.
    if (countBefore != countAfter)
        lines.append(QStringLiteral("groups: %1 → %2").arg(countBefore).arg(countAfter));
    else if (before.groupCount != after.groupCount)
        lines.append(QStringLiteral("groups: stored count %1 → %2").arg(before.groupCount).arg(after.groupCount));
    // Every slot is compared, including those past the group count, so leftover names in unused
    // slots show up too. Slot 0 is the all-recipes group, which makes the slot number the user
    // group's number without adding 1.
    for (int slot = 0; slot < ZK4_GROUP_SLOTS; ++slot) {
        const QString label = slot == 0 ? QStringLiteral("all-recipes group") : QStringLiteral("group %1").arg(slot);
        if (before.groupOn[slot] != after.groupOn[slot])
            lines.append(
                label + QStringLiteral(": ") +
                arrow(flagText(before.groupOn[slot], "on", "off"), flagText(after.groupOn[slot], "on", "off")));
        // Group names are indexed by language first and then by slot, whereas a product record
        // holds its own names by language alone.
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            if (differ<ZK4_GROUP_NAME_SIZE>(before.names[language][slot], after.names[language][slot]))
                lines.append(label + QStringLiteral(" name (%1): ").arg(ZK4Menus_languageName(language)) +
                             arrow(nameText(before.names[language][slot], ZK4_GROUP_NAME_SIZE),
                                   nameText(after.names[language][slot], ZK4_GROUP_NAME_SIZE)));
    }
    if (differ<sizeof before.reserved2251>(before.reserved2251, after.reserved2251))
        lines.append(QStringLiteral("groups: reserved bytes changed"));
}

} // namespace

QStringList ZK4MenuDiff_compare(const MenuRecords& a, const MenuRecords& b)
{
    // Stays empty when nothing that is compared differs. The records in a are the earlier state
    // and those in b the later one.
    QStringList lines;
    const LibraryConfig& before = a.library.config;
    const LibraryConfig& after = b.library.config;
    // The stored number is printed beside the suffix, so the line shows exactly what each record
    // holds.
    if (before.tempUnit != after.tempUnit)
        lines.append(QStringLiteral("temperature unit: ") +
                     arrow(QString::number(before.tempUnit) + QStringLiteral(" (") +
                               Utility_getTempUnitSuffix(before.tempUnit) + u')',
                           QString::number(after.tempUnit) + QStringLiteral(" (") +
                               Utility_getTempUnitSuffix(after.tempUnit) + u')'));
    if (differ<sizeof before.reserved339>(before.reserved339, after.reserved339))
        lines.append(QStringLiteral("configuration: reserved bytes changed"));
    compareProducts(a, b, lines);
    comparePictures(a, b, lines);
    // The contents matter only if both sides have the record. The else branch is reached when the
    // two flags are equal, so testing a.lanePresent covers both.
    if (a.lanePresent != b.lanePresent)
        lines.append(QStringLiteral("lane-product record ") +
                     (b.lanePresent ? QStringLiteral("added") : QStringLiteral("removed")));
    else if (a.lanePresent && differ<sizeof(LaneProductRecord::laneData)>(a.library.laneProduct.laneData,
                                                                          b.library.laneProduct.laneData))
        lines.append(QStringLiteral("lane-product record changed"));
    // Group lines come after all product lines, so a membership change is listed with its product
    // and not here.
    compareGroups(a, b, lines);
    // Positions say where the records lie, not what the library holds; one line says the layout differs.
    if (differ<sizeof(LibraryHeader) - 2>(reinterpret_cast<const char*>(&a.library.header) + 2,
                                          reinterpret_cast<const char*>(&b.library.header) + 2))
        lines.append(QStringLiteral("header: the records lie at other positions"));
    return lines;
}
