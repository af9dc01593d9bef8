// Any bytes as a names table, imported into the built-in library twice: refusing every refused cell, and
// skipping them with empty cells clearing names. Either nothing changes, or only names change and every name
// that changed is one its box would take among the names the others now hold.
#include "Library.h"
#include "NameField.h"
#include "NameRefusals.h"
#include "NamesCsv.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Menu
{
    ProductLibrary library;
    ProductGroups_Tag groups;
};

enum class Kept
{
    Imported,
    Compared
};

// Menus kept for the whole run, one per role: a fresh ~420 KB copy for every input is fresh pages, which under
// AddressSanitizer cost more than the import itself.
Menu& keptMenu(Kept role)
{
    static const std::array<std::unique_ptr<Menu>, 2> menus = {std::make_unique<Menu>(), std::make_unique<Menu>()};
    return *menus[std::size_t(role)];
}

const Menu& builtInMenu()
{
    static const std::unique_ptr<Menu> menu = [] {
        ZK4Menus_loadDefaultLibrary();
        auto built = std::make_unique<Menu>();
        built->library = *ZK4Menus_getProductsMenu();
        built->groups = *ZK4Menus_getProductGroups();
        return built;
    }();
    return *menu;
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}

template <std::size_t Width> bool same(const char (&a)[Width], const char (&b)[Width])
{
    return std::memcmp(a, b, Width) == 0;
}

// The changed names, each checked; returns how many there are.
int checkChangedNames(const Menu& before, const Menu& after)
{
    int changed = 0;
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
            const auto& field = after.library.products[slot].names[language];
            if (same(field, before.library.products[slot].names[language]))
                continue;
            ++changed;
            const QString name = Utility_convertUtf8ToUnicode(field, sizeof field);
            check(ZK4Names_productNameRefusal(after.library, slot, language, name).isEmpty());
            const std::size_t length = strnlen(field, sizeof field);
            check(length < sizeof field);
            for (std::size_t i = length; i < sizeof field; ++i)
                check(field[i] == '\0');
        }
    }
    for (int group = 0; group < ZK4_MAX_USER_GROUPS; ++group) {
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
            const auto& field = after.groups.names[language][group + 1];
            if (same(field, before.groups.names[language][group + 1]))
                continue;
            ++changed;
            const QString name = Utility_convertUtf8ToUnicode(field, sizeof field);
            check(ZK4Names_groupNameRefusal(after.groups, group, language, name).isEmpty());
        }
    }
    return changed;
}

// Everything but the names is as it was.
void checkOnlyNamesChanged(const Menu& before, const Menu& after)
{
    Menu& rest = keptMenu(Kept::Compared);
    rest = after;
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        std::memcpy(rest.library.products[slot].names, before.library.products[slot].names,
                    sizeof before.library.products[slot].names);
    std::memcpy(rest.groups.names, before.groups.names, sizeof before.groups.names);
    check(std::memcmp(&rest, &before, sizeof before) == 0);
}

void importAndCheck(const QByteArray& csv, const NamesImportOptions& options)
{
    const Menu& before = builtInMenu();
    Menu& after = keptMenu(Kept::Imported);
    after = before;
    const NamesImportResult result = ZK4NamesCsv_import(csv, after.library, after.groups, options);
    if (!result.ok) {
        check(result.failure != NamesImportFailure::None && result.changed == 0);
        check(result.failure == NamesImportFailure::Refused ? !result.refused.isEmpty() : !result.message.isEmpty());
        check(std::memcmp(&after, &before, sizeof before) == 0);
        return;
    }
    check(result.failure == NamesImportFailure::None && (options.skipRefused || result.refused.isEmpty()));
    for (const NamesRefusal& refusal : result.refused)
        check(!refusal.reason.isEmpty() && !ZK4NamesCsv_refusalText(refusal).isEmpty());
    checkOnlyNamesChanged(before, after);
    check(checkChangedNames(before, after) == result.changed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray csv = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    importAndCheck(csv, {});
    importAndCheck(csv, {.skipRefused = true, .clearEmpty = true});
    return 0;
}
