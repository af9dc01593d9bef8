/*
 * Takes menu records through checking, conversion and writing. Both public functions end in build,
 * which first lets judge sort the findings into refusals, warnings and notes. A single refusal
 * ends the build before the writer is called. Otherwise the records are converted into a separate
 * EditorRecords, which the caller's lambda writes to a device or a file, and the warnings and
 * notes are added to the writer's result.
 */
#include "MenuBuild.h"

#include "Library.h"
#include "MenuRules.h"
#include "MenuSource.h"

#include <cstddef>
#include <cstring>
#include <memory>

namespace {

bool sameField(const char* a, const char* b, std::size_t width)
{
    // Compares the full field width, so bytes behind the end of the text count too: two fields
    // that read the same can still differ here.
    return std::memcmp(a, b, width) == 0;
}

// With a base, the names that differ from it, each judged as its name box judges it.
void refuseChangedNames(const MenuRecords& records, const MenuRecords& base, QStringList& refusals)
{
    // The first member of the name reference tells product names (false) from group names (true).
    // An unchanged name is skipped before it is judged, so whatever the base already held cannot
    // cause a refusal.
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            if (!sameField(records.library.products[slot].names[language], base.library.products[slot].names[language],
                           ZK4_PRODUCT_NAME_SIZE))
                if (auto finding = ZK4MenuRules_checkName(records, {false, slot, language}))
                    refusals.append(finding->key + QStringLiteral(": ") + finding->refusal);
    // A count past the record's slots is refused on its own; no group name can be judged against it.
    const int groups = records.groups.groupCount > ZK4_GROUP_SLOTS ? 0 : ZK4MenuRules_userGroupCount(records);
    // Starts at 1 because slot 0 is the all-recipes group, whose names the program supplies
    // itself.
    for (int slot = 1; slot <= groups; ++slot)
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            if (!sameField(records.groups.names[language][slot], base.groups.names[language][slot],
                           ZK4_GROUP_NAME_SIZE))
                if (auto finding = ZK4MenuRules_checkName(records, {true, slot, language}))
                    refusals.append(finding->key + QStringLiteral(": ") + finding->refusal);
}

void judge(const MenuRecords& records, const MenuBuildOptions& options, MenuBuildResult& result)
{
    // Each finding goes to one list by its kind and the options. Only refusals stop the build, so
    // moving a kind to another list changes which records can be written.
    for (const MenuFinding& finding : ZK4MenuRules_check(records)) {
        const QString line = finding.where + QStringLiteral(": ") + finding.message;
        switch (finding.kind) {
        case MenuFindingKind::GroupCount:
            // Not a rule of the editor's but the record's own eight slots: the reader refuses more.
            result.refusals.append(finding.key + QStringLiteral(": ") + finding.refusal);
            break;
        case MenuFindingKind::Setting:
        case MenuFindingKind::Picture:
            // With the rules off the same finding becomes a warning, and the value is written as
            // it stands.
            if (options.rules)
                result.refusals.append(finding.key + QStringLiteral(": ") + finding.refusal);
            else
                result.warnings.append(line);
            break;
        case MenuFindingKind::AbsentRecord:
            // The product number is cut from the text after the last space: for "product 5" that
            // space is at index 7, and mid(8) gives "5".
            result.warnings.append(finding.where +
                                   QStringLiteral(": no record; the built-in library's product %1 is written")
                                       .arg(finding.where.mid(finding.where.lastIndexOf(u' ') + 1)));
            break;
        case MenuFindingKind::Name:
        case MenuFindingKind::UnnamedGroup:
            // With both a base and the rules, refuseChangedNames below decides about names, and
            // reporting them here as well would bring up names that the base already had.
            if (!options.base || !options.rules)
                (finding.builtIn ? result.notes : result.warnings).append(line);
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

// The records as an editor that has just opened them holds them, the writer's own, never the working ones.
struct EditorRecords
{
    // Both records start zeroed, so a byte the conversion does not set has a defined value in the
    // file.
    ProductLibrary library{};
    ProductGroups_Tag groups{};
    QList<PicturePixels> images;
};

// Write is any callable that takes an EditorRecords& and returns a result convertible with
// as<MenuBuildResult>(). It is called before build returns, so the lambdas may capture their
// arguments by reference.
template <typename Write>
MenuBuildResult build(const MenuRecords& records, const MenuBuildOptions& options, Write write)
{
    MenuBuildResult result;
    judge(records, options, result);
    if (!result.refusals.isEmpty())
        return result;
    // On the heap because the library contains all its picture records and would be large for a
    // stack frame.
    auto editor = std::make_unique<EditorRecords>();
    ZK4MenuSource_editorRecords(records, editor->library, editor->groups, editor->images);
    // The writer's result replaces the one from judge, so the warnings and notes have to be copied
    // over. The refusals are empty at this point and need no copy.
    MenuBuildResult written = write(*editor).template as<MenuBuildResult>();
    written.warnings = result.warnings;
    written.notes = result.notes;
    return written;
}

} // namespace

MenuBuildResult ZK4MenuBuild_write(const MenuRecords& records, const MenuBuildOptions& options, QIODevice& device)
{
    // The writer stamps CRCs and positions into the records it is given, which is why it gets the
    // editor copy and not the caller's const records.
    return build(records, options, [&device](EditorRecords& editor) {
        return ZK4MenuFile_writeLibrary(device, editor.library, editor.groups, editor.images);
    });
}

MenuBuildResult ZK4MenuBuild_writeFile(const MenuRecords& records, const MenuBuildOptions& options,
                                       const QString& fileName)
{
    return build(records, options, [&fileName](EditorRecords& editor) {
        return ZK4MenuFile_writeLibraryFile(fileName, editor.library, editor.groups, editor.images);
    });
}
