/*
 * Turns product and group records into the finished texts and pictures of a chart, so that drawing
 * needs the chart alone. A build first refuses a bad language or group, since both later index the
 * name tables unchecked. It then walks the product slots in order and makes a card for each one
 * that passes the filters, resolving its picture, setting texts and group titles.
 */
#include "MenuChart.h"

#include "DefaultImages.h"
#include "GroupRules.h"
#include "NameField.h"
#include "ProductRules.h"
#include "TimeValues.h"

namespace {

// Width comes from the array type, so the field's full declared size is passed on and a bare
// pointer does not compile.
template <int Width> QString fieldText(const char (&field)[Width])
{
    return Utility_convertUtf8ToUnicode(field, Width);
}

// A group's name on one line; a group without a name in this language goes by its number.
QString groupTitle(const ProductGroups_Tag& groups, int group, int language)
{
    // Trimming comes before the test, so a name of only spaces or line feeds also falls back to
    // its number.
    const QString name = fieldText(groups.names[language][group]).replace(u'\n', u' ').trimmed();
    return name.isEmpty() ? QStringLiteral("Group %1").arg(group) : name;
}

bool isMember(const Product& product, int group)
{
    // Group n is bit n, and the shift binds before the &: a mask of 10 (binary 1010) holds groups
    // 1 and 3 but not 2.
    return (product.groupMask >> group & 1) != 0;
}

QImage pictureOf(const Product& product, const QList<QImage>& images)
{
    if (product.imageIndex < images.size())
        return images[product.imageIndex];
    return images.isEmpty() ? ZK4Images_blankImage() : images.first();
}

MenuChartCard cardOf(const Product& product, int slot, const ProductGroups_Tag& groups, const QList<QImage>& images,
                     int language, std::uint8_t tempUnit)
{
    MenuChartCard card;
    card.slot = slot;
    card.picture = pictureOf(product, images);
    card.name = fieldText(product.names[language]);
    card.enabled = product.enabled != 0;
    // In the order a recipe is run on the fryer: heat, cook, shake, hold; the sensitivity last.
    static constexpr ProductSetting shown[] = {ProductSetting::CookTemp,   ProductSetting::CookTime,
                                               ProductSetting::ShakeTime1, ProductSetting::ShakeTime2,
                                               ProductSetting::HoldTime,   ProductSetting::CookFlex};
    for (const ProductSetting setting : shown)
        card.values.append({ZK4Product_settingCaption(setting),
                            ZK4Product_settingText(setting, ZK4Product_settingValue(product, setting), tempUnit)});
    card.aif = product.aifEnabled != 0 ? QStringLiteral("AIF Enabled") : QStringLiteral("AIF Disabled");
    // User groups count from 1, so the last number is included; mask bits above the count add no
    // title.
    for (int group = 1; group <= ZK4Groups_userGroupCount(groups); ++group) {
        if (isMember(product, group))
            card.groups.append(groupTitle(groups, group, language));
    }
    return card;
}

MenuChartResult refused(const QString& message)
{
    return Result<>::failed(message).as<MenuChartResult>();
}

} // namespace

MenuChartResult ZK4Chart_build(const ProductLibrary& library, const ProductGroups_Tag& groups,
                               const QList<QImage>& images, const MenuChartOptions& options)
{
    if (options.language < 0 || options.language >= ZK4_LANGUAGE_COUNT)
        return refused(QStringLiteral("There is no language %1.").arg(options.language));
    const int groupCount = ZK4Groups_userGroupCount(groups);
    // Zero passes and means no group filter: with 3 groups, 0 to 3 are accepted and 4 is refused.
    if (options.group < 0 || options.group > groupCount) {
        const QString count = groupCount == 1 ? QStringLiteral("1 group") : QStringLiteral("%1 groups").arg(groupCount);
        return refused(QStringLiteral("There is no group %1: the library has %2.").arg(options.group).arg(count));
    }

    MenuChartResult result;
    result.ok = true;
    MenuChart& chart = result.chart;
    chart.language = options.language;
    chart.title = options.group > 0 ? groupTitle(groups, options.group, options.language) : options.title;
    chart.date = options.date.toString(Qt::ISODate);
    chart.unit = Utility_getTempUnitSuffix(library.config.tempUnit);
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        const Product& product = library.products[slot];
        // Both filters apply together, so a disabled member of the chosen group stays out unless
        // all is set.
        if (!options.all && product.enabled == 0)
            continue;
        if (options.group > 0 && !isMember(product, options.group))
            continue;
        // The slot is passed unchanged, so skipped products do not renumber the rest: without slot
        // 0, a card for slot 1 is still shown as 2.
        chart.cards.append(cardOf(product, slot, groups, images, options.language, library.config.tempUnit));
    }
    return result;
}
