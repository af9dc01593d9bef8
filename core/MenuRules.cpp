/*
 * Judges stored menu records against the editor's rules and collects what breaks them, leaving the
 * records as they are. ZK4MenuRules_check walks the product slots, sending each present product
 * through its settings and then its names, and ends with the groups; one findings vector is passed
 * along and keeps that order. Product and group names meet in ZK4MenuRules_checkName, which tests
 * the raw bytes of a field before it asks the name boxes' rules about the text.
 */
#include "MenuRules.h"

#include "Library.h"
#include "NameField.h"
#include "NameRefusals.h"
#include "ProductRules.h"
#include "TerminalText.h"
#include "TimeValues.h"

#include <algorithm>
#include <cstring>

namespace {

QString languageName(int language)
{
    return ZK4Menus_languageName(language);
}

// What is wrong with the bytes of a name field before any rule can judge its text; empty when nothing.
QString fieldProblem(const char* field, std::size_t width)
{
    const char* end = field + width;
    const char* nul = std::find(field, end, '\0');
    // The terminator takes one of the width bytes, so a name may fill at most width - 1 of them.
    if (nul == end)
        return QStringLiteral("the name does not end within its %1-byte field").arg(width);
    // Only the bytes before the first NUL are judged; whatever lies behind it is ignored.
    if (!Utility_isWellFormedUtf8(field, std::size_t(nul - field)))
        return QStringLiteral("the name is not valid UTF-8");
    return {};
}

// The name boxes' own refusals, the group's asked of the record with the editor's group count.
QString nameProblem(const MenuRecords& records, const NameAt& at, const QString& text)
{
    // A product index goes on unchanged, but a group slot is lowered by one below: slot 1 is asked
    // about as group 0.
    if (!at.group)
        return ZK4Names_productNameRefusal(records.library, at.index, at.language, text);
    ProductGroups_Tag groups = records.groups;
    // Set on the local copy, so the records keep the count the file stored: 4 there is 3 here.
    groups.groupCount = std::uint8_t(ZK4MenuRules_userGroupCount(records));
    return ZK4Names_groupNameRefusal(groups, at.index - 1, at.language, text);
}

// Builds the finding for a refused value. A value outside a known range is told with its bounds;
// in the other cases the verdict's own words follow the value, their line breaks turned into
// spaces to keep the message on one line. The refusal field keeps the verdict's words unchanged.
MenuFinding settingFinding(int slot, ProductSetting setting, int value, const SettingVerdict& verdict,
                           std::uint8_t tempUnit)
{
    // Indexed by the numeric value of the setting, so the order must follow the ProductSetting
    // enumerators and a new setting needs its key here.
    static const char* const keys[] = {"cookTemp", "cookFlex", "cookTime", "holdTime", "shakeTime1", "shakeTime2"};
    const QString caption = ZK4Product_settingCaption(setting);
    const QString shown = ZK4Product_settingText(setting, value, tempUnit);
    const std::optional<SettingRange> range = ZK4Product_settingRange(setting, tempUnit);
    QString message;
    if (range && (value < range->lower || value > range->upper)) {
        const QString unit = setting == ProductSetting::CookTemp ? Utility_getTempUnitSuffix(tempUnit) : QString();
        const auto bound = [&](int v) {
            // Cook temperature bounds are bare numbers because the unit is added once, behind the
            // upper one.
            return setting == ProductSetting::CookTemp ? QString::number(v)
                                                       : ZK4Product_settingText(setting, v, tempUnit);
        };
        // One arg call with all the strings fills the places in a single pass, so a percent sign
        // inside an inserted text is not taken for a place marker.
        message = QStringLiteral("%1 %2 is out of range (%3–%4%5)")
                      .arg(caption, shown, bound(range->lower), bound(range->upper), unit);
    } else {
        message = caption + u' ' + shown + QStringLiteral(": ") + QString(verdict.message).replace(u'\n', u' ');
    }
    // Slots count from 0 but are told from 1: slot 4 gives "product 5" and the key "product 5
    // cookTemp".
    return {MenuFindingKind::Setting, QStringLiteral("product %1").arg(slot + 1), message,
            QStringLiteral("product %1 %2").arg(slot + 1).arg(QLatin1String(keys[int(setting)])), verdict.message};
}

// The settings of a product that its setting editors would refuse. A value an emptied slot holds is never
// judged: Delete stores it without any setting editor, so a deleted product's zero shake times stand even
// though no shake time can be entered while the cook time is 0.
void checkSettings(const MenuRecords& records, int slot, std::vector<MenuFinding>& findings)
{
    const Product& product = records.library.products[slot];
    // Clearing a copy takes the values of an emptied slot from ZK4Product_clear itself, so no
    // second list of them has to be kept in step here.
    Product emptied = product;
    ZK4Product_clear(emptied);
    const std::uint8_t tempUnit = records.library.config.tempUnit;
    for (ProductSetting setting : ZK4_PRODUCT_SETTINGS) {
        const int value = ZK4Product_settingValue(product, setting);
        // Skips this one value only; the product's other settings are still judged.
        if (value == ZK4Product_settingValue(emptied, setting))
            continue;
        const SettingVerdict verdict = ZK4Product_checkSetting(product, setting, value, tempUnit);
        if (!verdict.accepted)
            findings.push_back(settingFinding(slot, setting, value, verdict, tempUnit));
    }
    const int pictures = records.library.config.imageCount;
    // Valid indexes run from 0 to pictures - 1: with 3 pictures, 2 passes and 3 is reported as "3
    // but 3 pictures". The index of an emptied slot passes whatever the count.
    if (product.imageIndex != emptied.imageIndex && product.imageIndex >= pictures) {
        const QString refusal = QStringLiteral("%1 but %2 %3")
                                    .arg(product.imageIndex)
                                    .arg(pictures)
                                    .arg(pictures == 1 ? QStringLiteral("picture") : QStringLiteral("pictures"));
        findings.push_back({MenuFindingKind::Picture, QStringLiteral("product %1").arg(slot + 1),
                            QStringLiteral("imageIndex ") + refusal,
                            QStringLiteral("product %1 imageIndex").arg(slot + 1), refusal});
    }
}

// Judges the count first, then the names of the user groups it covers. A count that is too large
// ends the check with that single finding.
void checkGroups(const MenuRecords& records, std::vector<MenuFinding>& findings)
{
    const int stored = records.groups.groupCount;
    // The stored count is one more than the user groups, so a count equal to the number of slots
    // still passes.
    if (stored > ZK4_GROUP_SLOTS) {
        const QString refusal = QStringLiteral("%1 counts %2 user groups; a library holds at most %3")
                                    .arg(stored)
                                    .arg(stored - 1)
                                    .arg(ZK4_MAX_USER_GROUPS);
        findings.push_back({MenuFindingKind::GroupCount, QStringLiteral("groups"),
                            QStringLiteral("groupCount ") + refusal, QStringLiteral("groups groupCount"), refusal});
        // The name boxes know no group beyond the count an editor can hold: every name would be "no group".
        return;
    }
    // A stored count of 0 or 1 gives no user groups, and the loop does not run.
    const int count = std::min(ZK4MenuRules_userGroupCount(records), ZK4_MAX_USER_GROUPS);
    // User groups sit in slots 1 to count, so slot 0 is not judged.
    for (int slot = 1; slot <= count; ++slot) {
        QStringList unnamed;
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
            // Empty names are gathered into one finding for the group instead of one per language,
            // and do not go through the name check.
            if (records.groups.names[language][slot][0] == '\0')
                unnamed.append(languageName(language));
            else if (auto finding = ZK4MenuRules_checkName(records, {true, slot, language}))
                findings.push_back(*finding);
        }
        if (!unnamed.isEmpty())
            findings.push_back({MenuFindingKind::UnnamedGroup, QStringLiteral("group %1").arg(slot),
                                unnamed.size() == ZK4_LANGUAGE_COUNT
                                    ? QStringLiteral("no name in any language")
                                    : QStringLiteral("no name in ") + unnamed.join(QStringLiteral(", ")),
                                QStringLiteral("group %1 names").arg(slot),
                                QStringLiteral("Group name could not be empty!")});
    }
}

} // namespace

int ZK4MenuRules_userGroupCount(const MenuRecords& records)
{
    // The test keeps a stored 0 from becoming -1: 5 gives 4, while 1 and 0 both give 0.
    return records.groups.groupCount > 0 ? records.groups.groupCount - 1 : 0;
}

// Neither index nor language is checked against the arrays, so the caller must pass values in
// range.
std::optional<MenuFinding> ZK4MenuRules_checkName(const MenuRecords& records, const NameAt& at)
{
    // The two arrays are laid out differently: group names by language and then slot, product
    // names by slot and then language.
    const char* field =
        at.group ? records.groups.names[at.language][at.index] : records.library.products[at.index].names[at.language];
    const std::size_t width = at.group ? ZK4_GROUP_NAME_SIZE : ZK4_PRODUCT_NAME_SIZE;
    const QString text = Utility_convertUtf8ToUnicode(field, width);
    // Damaged bytes win over the text rules, which are asked only when the field holds a
    // terminated, well-formed name. The converted text is needed in both cases, to quote it in the
    // message.
    QString problem = fieldProblem(field, width);
    if (problem.isEmpty())
        problem = nameProblem(records, at, text);
    if (problem.isEmpty())
        return std::nullopt;
    const QString owner =
        at.group ? QStringLiteral("group %1").arg(at.index) : QStringLiteral("product %1").arg(at.index + 1);
    const QString message = ZK4Text_quoted(text) + QStringLiteral(": ") + problem;
    // The group slot is passed as it stands here, without the step down by one that the refusal
    // needs. A match only sets the flag; the finding is returned all the same.
    const QString builtIn =
        at.group ? ZK4Menus_defaultMenuName(at.index, at.language) : ZK4Menus_defaultProductName(at.index, at.language);
    return MenuFinding{MenuFindingKind::Name,
                       owner + QStringLiteral(" name (") + languageName(at.language) + u')',
                       message,
                       owner + QStringLiteral(" names ") + languageName(at.language),
                       message,
                       text == builtIn};
}

std::vector<MenuFinding> ZK4MenuRules_check(const MenuRecords& records)
{
    std::vector<MenuFinding> findings;
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        // An absent record yields this one finding, and its settings and names are skipped, since
        // the file stored none to judge.
        if (!records.productPresent[slot]) {
            const QString message = QStringLiteral("the file has no record for this product");
            findings.push_back({MenuFindingKind::AbsentRecord, QStringLiteral("product %1").arg(slot + 1), message,
                                QStringLiteral("product %1").arg(slot + 1), message});
            continue;
        }
        checkSettings(records, slot, findings);
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            if (auto finding = ZK4MenuRules_checkName(records, {false, slot, language}))
                findings.push_back(*finding);
    }
    checkGroups(records, findings);
    return findings;
}
