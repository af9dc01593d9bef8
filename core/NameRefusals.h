#pragma once

// Why a name box would not take a name, in the words of the box's own hint: for names that arrive without a box
// (an imported table), so that they meet the same rules as typed ones and the user learns which rule refused
// them. A name here is in the stored form: each line break one line feed.

#include "Records.h"

#include <QString>

// The product name entry box's rules for the name of product slot in language: the controller's characters,
// the line limit, two lines, the 19-character input limit, and no other product with the same name. Empty when
// the box would take the name.
QString ZK4Names_productNameRefusal(const ProductLibrary& library, int slot, int language, const QString& name);

// The group name box's rules for the name of group g in language: a single line of the controller's characters
// within the input limit, then the refusals of a group name's save. Empty when the box would take the name.
QString ZK4Names_groupNameRefusal(const ProductGroups_Tag& groups, int group, int language, const QString& name);
