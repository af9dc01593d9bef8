#include "MenuBuild.h"

#include "ImageConversion.h"
#include "Library.h"
#include "MenuRules.h"

#include <cstddef>
#include <cstring>

namespace {

bool sameField(const char* a, const char* b, std::size_t width)
{
    return std::memcmp(a, b, width) == 0;
}

// With a base, the names that differ from it, each judged as its name box judges it.
void refuseChangedNames(const MenuRecords& records, const MenuRecords& base, QStringList& refusals)
{
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            if (!sameField(records.library.products[slot].names[language], base.library.products[slot].names[language],
                           ZK4_PRODUCT_NAME_SIZE))
                if (auto finding = ZK4MenuRules_checkName(records, {false, slot, language}))
                    refusals.append(finding->key + QStringLiteral(": ") + finding->refusal);
    const int groups = std::min(ZK4MenuRules_userGroupCount(records), ZK4_MAX_USER_GROUPS);
    for (int slot = 1; slot <= groups; ++slot)
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            if (!sameField(records.groups.names[language][slot], base.groups.names[language][slot],
                           ZK4_GROUP_NAME_SIZE))
                if (auto finding = ZK4MenuRules_checkName(records, {true, slot, language}))
                    refusals.append(finding->key + QStringLiteral(": ") + finding->refusal);
}

void judge(const MenuRecords& records, const MenuBuildOptions& options, MenuBuildResult& result)
{
    for (const MenuFinding& finding : ZK4MenuRules_check(records)) {
        const QString line = finding.where + QStringLiteral(": ") + finding.message;
        switch (finding.kind) {
        case MenuFindingKind::Setting:
        case MenuFindingKind::Picture:
        case MenuFindingKind::GroupCount:
            if (options.rules)
                result.refusals.append(finding.key + QStringLiteral(": ") + finding.refusal);
            else
                result.warnings.append(line);
            break;
        case MenuFindingKind::AbsentRecord:
            result.warnings.append(finding.where +
                                   QStringLiteral(": no record; the built-in library's product %1 is written")
                                       .arg(finding.where.mid(finding.where.lastIndexOf(u' ') + 1)));
            break;
        case MenuFindingKind::Name:
        case MenuFindingKind::UnnamedGroup:
            if (!options.base || !options.rules)
                result.warnings.append(line);
            break;
        }
    }
    if (options.base && options.rules)
        refuseChangedNames(records, *options.base, result.refusals);
    if (!records.lanePresent)
        result.warnings.append(QStringLiteral("laneProduct: no record; the built-in library's (all zero) is written"));
    if (records.groups.groupCount == 0)
        result.warnings.append(
            QStringLiteral("groups groupCount: 0 is written as 1, which counts the all-recipes group"));
}

// The records as the editor holds them after opening a file that stores them, in a freshly started editor: a
// record the file lacks is the built-in library's.
QList<QImage> loadWorking(const MenuRecords& records)
{
    ZK4Menus_loadDefaultLibrary();
    ProductLibrary& library = *ZK4Menus_getProductsMenu();
    ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    library.header = records.library.header;
    library.config = records.library.config;
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        if (records.productPresent[slot])
            library.products[slot] = records.library.products[slot];
    if (records.lanePresent)
        library.laneProduct = records.library.laneProduct;
    groups = records.groups;
    groups.groupCount = std::uint8_t(ZK4MenuRules_userGroupCount(records));

    QList<QImage> images;
    for (int k = 0; k < records.library.config.imageCount; ++k)
        images.append(Utility_zk4PixelsToImage(reinterpret_cast<const uint8_t*>(&records.library.icons[k]) +
                                               offsetof(Icon, pixels)));
    return images;
}

template <typename Write>
MenuBuildResult build(const MenuRecords& records, const MenuBuildOptions& options, Write write)
{
    MenuBuildResult result;
    judge(records, options, result);
    if (!result.refusals.isEmpty())
        return result;
    MenuBuildResult written = write(loadWorking(records)).template as<MenuBuildResult>();
    written.warnings = result.warnings;
    return written;
}

} // namespace

MenuBuildResult ZK4MenuBuild_write(const MenuRecords& records, const MenuBuildOptions& options, QIODevice& device)
{
    return build(records, options,
                 [&device](const QList<QImage>& images) { return ZK4MenuFile_write(device, images); });
}

MenuBuildResult ZK4MenuBuild_writeFile(const MenuRecords& records, const MenuBuildOptions& options,
                                       const QString& fileName)
{
    return build(records, options,
                 [&fileName](const QList<QImage>& images) { return ZK4MenuFile_writeFile(fileName, images); });
}
