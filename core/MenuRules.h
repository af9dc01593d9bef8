#pragma once

// The editor's rules applied to a whole menu file at once, for the tools that check or build files without the
// editor: every value the setting editors would refuse, every name the name boxes could not have stored, and
// what the file lacks. Each finding comes from the rule the editor itself calls.

#include "MenuFileFormat.h"

#include <QString>
#include <optional>
#include <vector>

enum class MenuFindingKind
{
    Setting, // a value its setting editor refuses
    Picture, // an imageIndex at or past the picture count
    Name,    // a name the name box could not have stored
    UnnamedGroup,
    GroupCount,  // more groups than the seven slots
    AbsentRecord // a product the header gives no position for
};

struct MenuFinding
{
    MenuFindingKind kind;
    QString where;   // in the editor's words: "product 5", "product 5 name (English)", "group 2"
    QString message; // what is wrong, one line
    QString key;     // where in the JSON form: "product 5 cookTemp", "group 2 names English"
    QString refusal; // what the editor says on refusing it, where it has words of its own
    // A name that stands at the same place in the built-in library: the library the editor starts from has it,
    // so a check of a new menu notes it rather than fails on it.
    bool builtIn = false;
};

// Every finding in the records, products first, then the groups, each in slot order.
std::vector<MenuFinding> ZK4MenuRules_check(const MenuRecords& records);

// The finding for one name field in the records, if the name breaks a rule; nullopt for a sound name. group is
// false for product slot index; for a group it is the group slot 1 to 7.
struct NameAt
{
    bool group = false;
    int index = 0;
    int language = 0;
};
std::optional<MenuFinding> ZK4MenuRules_checkName(const MenuRecords& records, const NameAt& name);

// The records' user group count: the stored one less the all-recipes group, as the editor reads it.
int ZK4MenuRules_userGroupCount(const MenuRecords& records);
