// dump FILE: the library held in a menu file, as JSON.

#include "Commands.h"

#include "Library.h"
#include "MenuFile.h"
#include "NameField.h"

#include <CLI/CLI.hpp>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <memory>

namespace {

QString hex(const void* data, int size)
{
    return QString::fromLatin1(QByteArray(static_cast<const char*>(data), size).toHex(' '));
}

template <int Width> QString fieldText(const char (&field)[Width])
{
    return Utility_convertUtf8ToUnicode(field, Width);
}

QJsonObject productJson(const Product& product)
{
    QJsonObject names;
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        names[ZK4Menus_languageName(language)] = fieldText(product.names[language]);
    return {
        {"productSlot", product.productSlot},
        {"names", names},
        {"reserved583", hex(&product.reserved583, 1)},
        {"holdTime", product.holdTime},
        {"cookTime", product.cookTime},
        {"cookTemp", product.cookTemp},
        {"cookFlex", product.cookFlex},
        {"reserved591", hex(&product.reserved591, 1)},
        {"shakeTime1", product.shakeTime1},
        {"shakeTime2", product.shakeTime2},
        {"groupMask", product.groupMask},
        {"imageIndex", product.imageIndex},
        {"enabled", product.enabled},
        {"aifEnabled", product.aifEnabled},
        {"reserved600", hex(product.reserved600, sizeof product.reserved600)},
    };
}

QJsonObject libraryJson(int imageCount)
{
    const ProductLibrary& library = *ZK4Menus_getProductsMenu();
    const ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();

    QJsonArray products;
    for (const Product& product : library.products)
        products.append(productJson(product));

    QJsonArray groupOn;
    for (uint8_t on : groups.groupOn)
        groupOn.append(on);
    QJsonObject groupNames;
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
        QJsonArray names;
        for (int slot = 0; slot < ZK4_GROUP_SLOTS; ++slot)
            names.append(fieldText(groups.names[language][slot]));
        groupNames[ZK4Menus_languageName(language)] = names;
    }

    return {
        {"config",
         QJsonObject{{"imageCount", library.config.imageCount},
                     {"tempUnit", library.config.tempUnit},
                     {"reserved339", hex(library.config.reserved339, sizeof library.config.reserved339)}}},
        {"products", products},
        {"groups", QJsonObject{{"groupCount", groups.groupCount},
                               {"groupOn", groupOn},
                               {"names", groupNames},
                               {"reserved2251", hex(groups.reserved2251, sizeof groups.reserved2251)}}},
        {"laneProductRecord", hex(library.laneProduct.laneData, sizeof library.laneProduct.laneData)},
        {"images", imageCount},
    };
}

} // namespace

void zk4cli_addDumpCommand(CLI::App& app, CliContext& context)
{
    CLI::App* command = app.add_subcommand("dump", "Print the library held in FILE as JSON.");
    auto file = std::make_shared<std::string>();
    command->add_option("FILE", *file, "the menu file to print")->required()->type_name("");
    command->callback([&context, file] {
        const QString fileName = zk4cli_fileName(*file);
        QList<QImage> images;
        const MenuReadResult result = ZK4MenuFile_readFile(fileName, images);
        if (!result.ok) {
            zk4cli_fileFailed(context, fileName, ZK4MenuFile_readFailureCause(result));
            return;
        }
        context.out << QString::fromUtf8(
            QJsonDocument(libraryJson(int(images.size()))).toJson(QJsonDocument::Indented));
    });
}
