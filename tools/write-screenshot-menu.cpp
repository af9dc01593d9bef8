// Writes the menu file that the README's screenshots show: the built-in library with seven groups, each named
// on two lines in Katakana (and in every other language), the first of them on.
// Usage: write-screenshot-menu FILE
#include "DefaultImages.h"
#include "Library.h"
#include "MenuFile.h"
#include "NameField.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-screenshot-menu FILE\n");
        return 2;
    }
    ZK4Menus_loadDefaultLibrary();
    ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    const char16_t* const names[ZK4_MAX_USER_GROUPS] = {u"モーニング\nセット", u"ランチ\nセット",   u"ディナー\nセット",
                                                        u"チキン\nメニュー",   u"ポテト\nメニュー", u"サイド\nメニュー",
                                                        u"デザート\nメニュー"};
    groups.groupCount = ZK4_MAX_USER_GROUPS;
    for (int slot = 1; slot <= ZK4_MAX_USER_GROUPS; ++slot) {
        groups.groupOn[slot] = slot == 1;
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            Utility_copyNameZeroFill(groups.names[language][slot], ZK4_GROUP_NAME_SIZE,
                                     Utility_convertUnicodeToUtf8(QString::fromUtf16(names[slot - 1])));
    }
    const MenuWriteResult result =
        ZK4MenuFile_writeFile(QString::fromLocal8Bit(argv[1]), ZK4Images_defaultProductImages());
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(result.message));
        return 1;
    }
    return 0;
}
