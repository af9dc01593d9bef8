#include "Cli.h"

#include "DefaultImages.h"
#include "Library.h"
#include "MenuFile.h"
#include "NameField.h"
#include "Version.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

const char usage[] = "Usage: zk4tabulo-cli COMMAND [FILE...]\n"
                     "\n"
                     "Commands:\n"
                     "  new FILE          write the built-in library with its 13 pictures to FILE\n"
                     "  verify FILE...    check each menu file as the editor reads it; one line per file\n"
                     "  dump FILE         print the library held in FILE as JSON\n"
                     "  --help            show this text\n"
                     "  --version         show the program version\n"
                     "\n"
                     "Exit status: 0 when every file is sound, 1 when one is not, 2 for a usage error.\n";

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

int newFile(const QString& fileName, QTextStream& err)
{
    ZK4Menus_loadDefaultLibrary();
    const MenuWriteResult result = ZK4MenuFile_writeFile(fileName, ZK4Images_defaultProductImages());
    if (result.ok)
        return 0;
    err << fileName << ": " << result.message << '\n';
    return 1;
}

int verify(const QStringList& fileNames, QTextStream& out)
{
    int status = 0;
    for (const QString& fileName : fileNames) {
        QList<QImage> images;
        const MenuReadResult result = ZK4MenuFile_readFile(fileName, images);
        if (result.ok) {
            const int groupCount = ZK4Menus_getProductGroups()->groupCount;
            out << fileName << ": ok (" << images.size() << (images.size() == 1 ? " picture, " : " pictures, ")
                << groupCount << (groupCount == 1 ? " group)" : " groups)") << '\n';
        } else {
            out << fileName << ": " << zk4cli_describeReadFailure(result) << '\n';
            status = 1;
        }
    }
    return status;
}

int dump(const QString& fileName, QTextStream& out, QTextStream& err)
{
    QList<QImage> images;
    const MenuReadResult result = ZK4MenuFile_readFile(fileName, images);
    if (!result.ok) {
        err << fileName << ": " << zk4cli_describeReadFailure(result) << '\n';
        return 1;
    }
    out << QString::fromUtf8(QJsonDocument(libraryJson(int(images.size()))).toJson(QJsonDocument::Indented));
    return 0;
}

int usageError(QTextStream& err)
{
    err << usage;
    return 2;
}

} // namespace

QString zk4cli_describeReadFailure(const MenuReadResult& result)
{
    if (!result.message.isEmpty())
        return result.message;
    const QString prefix = QStringLiteral("File read failed. ");
    switch (result.failure) {
    case MenuReadFailure::HeaderRead:
        return prefix + QStringLiteral("The file is shorter than its 336-byte header.");
    case MenuReadFailure::NoConfig:
        return prefix + QStringLiteral("The header gives no position for the configuration record.");
    case MenuReadFailure::ConfigRead:
        return prefix + QStringLiteral("The configuration record lies outside the file.");
    case MenuReadFailure::ProductRead:
        return prefix + QStringLiteral("The record of product# %1 lies outside the file.").arg(result.index + 1);
    case MenuReadFailure::ImageRead:
        return prefix + QStringLiteral("The record of image# %1 lies outside the file.").arg(result.index + 1);
    case MenuReadFailure::NoGroups:
        return prefix + QStringLiteral("The header gives no position for the groups record.");
    case MenuReadFailure::GroupsRead:
        return prefix + QStringLiteral("The groups record lies outside the file.");
    case MenuReadFailure::LaneProductRead:
        return prefix + QStringLiteral("The lane-product record lies outside the file.");
    default:
        return prefix + QStringLiteral("The file could not be read.");
    }
}

int zk4cli_run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QStringList args = arguments.mid(1);
    if (args.isEmpty())
        return usageError(err);
    const QString& command = args.first();
    const QStringList files = args.mid(1);
    if (command == QLatin1String("--help") && files.isEmpty()) {
        out << usage;
        return 0;
    }
    if (command == QLatin1String("--version") && files.isEmpty()) {
        out << "zk4tabulo-cli " << ZK4_VERSION_DISPLAY << '\n';
        return 0;
    }
    if (command == QLatin1String("new") && files.size() == 1)
        return newFile(files.first(), err);
    if (command == QLatin1String("verify") && !files.isEmpty())
        return verify(files, out);
    if (command == QLatin1String("dump") && files.size() == 1)
        return dump(files.first(), out, err);
    return usageError(err);
}
