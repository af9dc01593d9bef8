#pragma once

// The built-in name tables: product names for every slot and language, the user group names of the
// built-in library, and the reserved names of the all-recipes group.

#include "Records.h"

extern const char16_t defaultProductNames[ZK4_PRODUCT_COUNT][ZK4_LANGUAGE_COUNT][ZK4_PRODUCT_NAME_SIZE];
extern const char16_t defaultMenuNames[ZK4_GROUP_SLOTS][ZK4_LANGUAGE_COUNT][ZK4_GROUP_NAME_SIZE];
extern const char16_t allRecipesNames[ZK4_LANGUAGE_COUNT][ZK4_GROUP_NAME_SIZE];
