#pragma once

// The library service: it owns the two working records for the whole run and the built-in defaults
// from which a new library is made. Everything else edits the records in place through these pointers.

#include "Records.h"

#include <QString>

void ZK4Menus_loadDefaultLibrary();
// The built-in library into records of the caller's, for the tools that keep their own: the working records
// stay as they are.
void ZK4Menus_makeDefaultLibrary(ProductLibrary& library, ProductGroups_Tag& groups);
ProductLibrary* ZK4Menus_getProductsMenu();
ProductGroups_Tag* ZK4Menus_getProductGroups();
void ZK4Menus_setAllRecipesName();
void ZK4Menus_setAllRecipesNameOf(ProductGroups_Tag& groups);

// The built-in tables the defaults are made from, as UTF-16 texts.
QString ZK4Menus_defaultProductName(int slot, int language);
QString ZK4Menus_defaultMenuName(int groupSlot, int language);
// The all-recipes group's name in a language; user groups may not take it.
QString ZK4Menus_allRecipesName(int language);

// The names the language boxes and the CLI give the ten languages, "English" to "Katakana".
QString ZK4Menus_languageName(int language);

inline constexpr int ZK4_START_LANGUAGE = ZK4_KOREAN;
