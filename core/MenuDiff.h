#pragma once

// What differs between two menu libraries, in the editor's words: one line per change, products first in slot
// order, then the pictures, the lane-product record and the groups.

#include "MenuFileFormat.h"

#include <QStringList>

QStringList ZK4MenuDiff_compare(const MenuRecords& before, const MenuRecords& after);
