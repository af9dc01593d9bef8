#pragma once

// The editing rules of the menu groups that need no widget: adding a group at the end, deleting one with the
// groups above it moving down, switching a group on or off, membership, and the checks a group name passes
// before it is stored. Group g is slot g + 1 of the record and bit g + 1 of a product's groupMask; slot 0 is
// the all-recipes group, which nothing here adds, moves or deletes.

#include "Records.h"

#include <QString>
#include <cstdint>

// The number of user groups. A count above the seven user slots can only come from a damaged file; like the
// groups view, it counts as no group at all rather than index past slot 7.
int ZK4Groups_userGroupCount(const ProductGroups_Tag& groups);

struct GroupAddResult
{
    bool added = false;
    int group = -1;  // the new group's index when added
    QString message; // the refusal to show; empty when added
};

// Appends a group with empty names in every language, switched off. Refused once there are 7 groups or more;
// the record is then unchanged. The products' groupMask bits of the new slot are left as they are.
GroupAddResult ZK4Groups_add(ProductGroups_Tag& groups);

// Deletes group g: the groups above it move down one slot with their names, on/off flags and members, and the
// slot freed at the top is cleared. Only enabled products have their groupMask rewritten; a disabled one keeps
// whatever it holds. Returns the group to select afterwards: g again, which now holds the group that followed,
// or the new last group when g was the last; -1 when no group is left. A g that names no group changes nothing
// and returns -1.
int ZK4Groups_delete(ProductGroups_Tag& groups, ProductLibrary& library, int group);

// The groupMask after the group in slot (1 to 7) is deleted: the bits below it stay, its bit goes and the bits
// above move down one place, so bit 7 ends clear. Any other slot leaves the mask as it is.
std::uint8_t ZK4Groups_removeMaskBit(std::uint8_t mask, int slot);

// Switching a group on switches every other slot off, slot 0 included, so at most one group is on. A group
// index outside the seven user slots changes nothing.
void ZK4Groups_setOn(ProductGroups_Tag& groups, int group, bool on);

// Puts product into group g or takes it out. Nothing changes for a disabled product or while there is no
// group; the result says whether the mask was written, so the caller updates its check box only then.
bool ZK4Groups_setMember(const ProductGroups_Tag& groups, ProductLibrary& library, int product, int group, bool member);

enum class GroupNameOutcome
{
    Stored,
    Empty,
    Reserved,
    TooLong,
    Duplicate,
    NoGroup
};

struct GroupNameResult
{
    GroupNameOutcome outcome = GroupNameOutcome::NoGroup;
    QString message; // the refusal to show; empty when stored, and for NoGroup, which has nothing to say
};

// Checks text (the box's text without carriage returns) as the name of group g in language, without storing it:
// Stored when the name may be stored. The refusals, in the order tested: an empty text; the all-recipes name of
// this language, ignoring case (a language outside 0 to 9 has no name a group may take); a name longer than the
// 27 bytes a field holds in UTF-8; the exact bytes of another group's name in this language. The reserved test
// comes before the length test so that its message names the text whatever its length; the length test comes
// before the duplicate test because a longer name cannot be held, let alone compared, in a field. A g outside
// the groups gives NoGroup.
GroupNameResult ZK4Groups_checkGroupName(const ProductGroups_Tag& groups, int group, int language, const QString& text);

// Stores text as the name of group g in language when ZK4Groups_checkGroupName lets it through. A stored name is
// also copied into every other language in which the group has no name yet. Both copies leave the bytes behind
// the NUL as they were. A refused name leaves the record unchanged.
//
// For both, a text equal to the stored name as it decodes stands for that name's bytes exactly, including bytes
// that decode to U+FFFD: it is tested and copied as those bytes, never converted again.
GroupNameResult ZK4Groups_saveGroupName(ProductGroups_Tag& groups, int group, int language, const QString& text);

// The most characters the group name box takes in a language: one fewer for Katakana, whose characters are wider
// on the controller's display.
int ZK4Groups_nameInputLimit(int language);
