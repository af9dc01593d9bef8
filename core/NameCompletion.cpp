/*
 * Fills the gaps among an enabled product's names in place: one pass over the languages counts the
 * empty names and remembers a source, then language 0 is filled first because the remaining gaps
 * are copied from it.
 */
#include "NameCompletion.h"

#include "NameField.h"

void ZK4Menus_completeProductNames(ProductLibrary& library)
{
    for (Product& product : library.products) {
        if (product.enabled != 1)
            continue;
        int emptyCount = 0;
        int highestNamed = -1;
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
            if (product.names[language][0] == '\0')
                ++emptyCount;
            else
                highestNamed = language;
        }
        if (emptyCount == ZK4_LANGUAGE_COUNT) {
            product.enabled = 0;
            continue;
        }
        // highestNamed is a valid index here, as a product without names has already been left.
        if (product.names[0][0] == '\0')
            Utility_copyName(product.names[0], ZK4_PRODUCT_NAME_SIZE, product.names[highestNamed]);
        for (auto& name : product.names) {
            if (name[0] == '\0')
                Utility_copyName(name, ZK4_PRODUCT_NAME_SIZE, product.names[0]);
        }
    }
}
