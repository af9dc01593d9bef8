/*
 * Runs a name through its box's checks one after another and returns the text of the first
 * refusal, so an empty string means the name passed.
 */
#include "NameRefusals.h"

#include "GroupRules.h"
#include "NameBoxRefusals.h"
#include "NameEntryRules.h"
#include "ProductRules.h"

namespace {

// Counted on top of size(): ten letters, a line feed and eight letters are 19 characters here but
// 20 in the box, one over the limit.
constexpr QChar lineFeed = u'\n';

} // namespace

QString ZK4Names_productNameRefusal(const ProductLibrary& library, int slot, int language, const QString& name)
{
    if (const NameTextRule rule = ZK4Names_checkText(name, language); rule != NameTextRule::None)
        return ZK4Names_ruleRefusal(rule, name, language);
    // The box holds a line break as CR LF, two of its characters.
    if (name.size() + name.count(lineFeed) > ZK4_NAME_INPUT_LIMIT)
        return ZK4Names_inputLimitRefusal(ZK4_NAME_INPUT_LIMIT, true);
    return ZK4Product_checkName(library, slot, language, name).message;
}

QString ZK4Names_groupNameRefusal(const ProductGroups_Tag& groups, int group, int language, const QString& name)
{
    if (const QString refusal = ZK4Names_textRefusal(name, language, false); !refusal.isEmpty())
        return refusal;
    if (const int limit = ZK4Groups_nameInputLimit(language); name.size() > limit)
        return ZK4Names_inputLimitRefusal(limit, false);
    const GroupNameResult result = ZK4Groups_checkGroupName(groups, group, language, name);
    // group counts from 0, the number in the message from 1.
    if (result.outcome == GroupNameOutcome::NoGroup)
        return QStringLiteral("There is no group %1.").arg(group + 1);
    return result.message;
}
