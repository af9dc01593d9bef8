#include "NameRefusals.h"

#include "CharSet.h"
#include "GroupRules.h"
#include "NameEntryRules.h"
#include "ProductRules.h"

#include <cstdint>

namespace {

constexpr QChar lineFeed = u'\n';
constexpr QChar carriageReturn = u'\r';

// The first character the controller cannot show, named so that a reader can find it even when it is invisible.
QString unmappedCharacterText(const QString& name, int language)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == lineFeed || ZK4CharSet_isCharMapped(c.unicode(), std::uint8_t(language)))
            continue;
        const bool pair = c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(c, name.at(i + 1)) : c.unicode();
        const QString number = QStringLiteral("U+%1").arg(uint(codePoint), 4, 16, QLatin1Char('0')).toUpper();
        if (!QChar::isPrint(codePoint))
            return QStringLiteral("The controller cannot show %1.").arg(number);
        return QStringLiteral("The controller cannot show \"%1\" (%2).").arg(name.mid(i, pair ? 2 : 1), number);
    }
    return QString();
}

QString lineRuleText(NameTextRule rule, const QString& name, int language)
{
    const int limit = ZK4Names_lineLimit(language);
    switch (rule) {
    case NameTextRule::FirstLineTooLong:
        return QStringLiteral("Line 1 is longer than %1 characters.").arg(limit);
    case NameTextRule::SecondLineTooLong:
        return QStringLiteral("Line 2 is longer than %1 characters.").arg(limit);
    case NameTextRule::TooManyLines:
        return QStringLiteral("A product name holds at most 2 lines.");
    case NameTextRule::UnmappedCharacter:
        return unmappedCharacterText(name, language);
    case NameTextRule::None:
        break;
    }
    return QString();
}

} // namespace

QString ZK4Names_productNameRefusal(const ProductLibrary& library, int slot, int language, const QString& name)
{
    if (const NameTextRule rule = ZK4Names_checkText(name, language); rule != NameTextRule::None)
        return lineRuleText(rule, name, language);
    // The box holds a line break as CR LF, two of its characters.
    if (name.size() + name.count(lineFeed) > ZK4_NAME_INPUT_LIMIT)
        return QStringLiteral("A product name holds at most %1 characters, a line break counting 2.")
            .arg(ZK4_NAME_INPUT_LIMIT);
    return ZK4Product_checkName(library, slot, language, name).message;
}

QString ZK4Names_groupNameRefusal(const ProductGroups_Tag& groups, int group, int language, const QString& name)
{
    if (name.contains(lineFeed) || name.contains(carriageReturn))
        return QStringLiteral("A group name holds a single line.");
    if (!ZK4Names_isPasteAllowed(name, language, false))
        return unmappedCharacterText(name, language);
    if (const int limit = ZK4Groups_nameInputLimit(language); name.size() > limit)
        return QStringLiteral("Group name is longer than %1 characters.").arg(limit);
    const GroupNameResult result = ZK4Groups_checkGroupName(groups, group, language, name);
    if (result.outcome == GroupNameOutcome::NoGroup)
        return QStringLiteral("There is no group %1.").arg(group + 1);
    return result.message;
}
