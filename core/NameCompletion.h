#pragma once

// Before a library is saved, an enabled product with some names empty gets its name in those languages, so the
// controller never shows a nameless product whatever language it runs in.

#include "Records.h"

// For each product whose enabled byte is exactly 1: with every name empty it is disabled (the names and all
// else stay); otherwise each empty name receives the language 0 name, and when that one is empty too, the name
// of the highest language that has one is first put there. The copies leave the bytes behind the copied NUL as
// they were. Products with any other enabled value are not touched.
void ZK4Menus_completeProductNames(ProductLibrary& library);
