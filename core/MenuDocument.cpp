#include "MenuDocument.h"

#include "DefaultImages.h"
#include "DefaultMenuLocation.h"
#include "ImageListRules.h"
#include "Library.h"
#include "NameCompletion.h"
#include "NameField.h"

#include <QBuffer>

namespace {

QString productLabel(const QString& what, int slot)
{
    return QStringLiteral("%1 of product %2").arg(what).arg(slot + 1);
}

QString groupLabel(const QString& what, int group)
{
    return QStringLiteral("%1 of group %2").arg(what).arg(group + 1);
}

// A name is one language's: its step says which, or ten steps of one product would read the same.
QString inLanguage(const QString& label, int language)
{
    return QStringLiteral("%1 in %2").arg(label, ZK4Menus_languageName(language));
}

} // namespace

MenuDocument::MenuDocument(QStringList defaultMenuFolders, QObject* parent)
    : QObject(parent), defaultMenuFolders(std::move(defaultMenuFolders))
{
}

ProductLibrary& MenuDocument::library() const
{
    return *ZK4Menus_getProductsMenu();
}

ProductGroups_Tag& MenuDocument::groups() const
{
    return *ZK4Menus_getProductGroups();
}

const Product& MenuDocument::product(int slot) const
{
    return library().products[slot];
}

QString MenuDocument::productName(int slot, int language) const
{
    return Utility_convertUtf8ToUnicode(library().products[slot].names[language], ZK4_PRODUCT_NAME_SIZE);
}

QString MenuDocument::groupName(int group, int language) const
{
    return Utility_convertUtf8ToUnicode(groups().names[language][group + 1], ZK4_GROUP_NAME_SIZE);
}

QByteArray MenuDocument::bytes() const
{
    // The writer stamps CRCs, positions and the all-recipes names into the working records as it goes; asking
    // what a save would write is no change, so they are put back as they were.
    QList<QImage> images = productImages;
    const LibrarySnapshot kept = LibrarySnapshot::capture(images);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const MenuWriteResult written = ZK4MenuFile_write(buffer, images);
    kept.restore(images);
    return written.ok ? buffer.data() : QByteArray();
}

bool MenuDocument::differsFromFile() const
{
    // The writer lays out the same records and pictures as the same bytes: only records that changed since the
    // file's bytes were taken are written again to compare.
    return !(LibrarySnapshot::capture(productImages) == fileState) && bytes() != fileBytes;
}

void MenuDocument::takeFileBytes()
{
    fileBytes = bytes();
    fileState = LibrarySnapshot::capture(productImages);
}

bool MenuDocument::readFile(const QString& fileName)
{
    const MenuReadResult result = ZK4MenuFile_readFile(fileName, productImages);
    if (!result.ok)
        emit readFailed(result);
    return result.ok;
}

void MenuDocument::loadDefaultMenu()
{
    const QString defaultMenu = ZK4Menus_findDefaultMenu(defaultMenuFolders);
    // A damaged DefaultMenu.cbr would leave a half-read library that Save then writes as a sound file: after
    // the reader's message the built-in library takes its place, as when there is no DefaultMenu.cbr.
    if (defaultMenu.isEmpty() || !readFile(defaultMenu)) {
        productImages = ZK4Images_defaultProductImages();
        ZK4Menus_loadDefaultLibrary();
    }
    setFileName(QString());
    fileIdentity = {};
    startOver();
}

bool MenuDocument::open(const QString& fileName)
{
    if (!readFile(fileName)) {
        // The reader filled the working records as far as it got; the default menu replaces whatever it left.
        loadDefaultMenu();
        return false;
    }
    setFileName(fileName);
    fileIdentity = FileIdentity::of(fileName);
    startOver();
    return true;
}

MenuWriteResult MenuDocument::write(const QString& fileName, bool rename)
{
    // A failed save leaves the old file as it was (or puts its bytes back) and says why.
    const MenuWriteResult result = ZK4MenuFile_writeFile(fileName, productImages);
    if (result.ok)
        takeFileBytes();
    if (result.ok && rename)
        setFileName(fileName);
    if (result.ok && fileName == menuFileName)
        fileIdentity = FileIdentity::of(fileName);
    return result;
}

bool MenuDocument::fileChangedElsewhere() const
{
    if (menuFileName.isEmpty() || !fileIdentity.isKnown())
        return false;
    const FileIdentity now = FileIdentity::of(menuFileName);
    return now.isKnown() && now != fileIdentity;
}

int MenuDocument::firstUnnamedGroup(int language) const
{
    return ZK4Menus_firstUnnamedGroup(groups(), language);
}

void MenuDocument::setFileName(const QString& fileName)
{
    if (fileName == menuFileName)
        return;
    menuFileName = fileName;
    emit fileNameChanged();
}

void MenuDocument::startOver()
{
    // Another library: nothing before it can be undone into it, and nothing of it is unsaved.
    history.clear();
    takeFileBytes();
    emit loaded();
    emit changed();
    emit historyChanged();
}

MenuDocument::Step::Step(MenuDocument& document, const QString& what, const UndoPlace& place) : document(document)
{
    ++document.openSteps;
    step.emplace(document.history, what, place, document.productImages);
}

MenuDocument::Step::~Step()
{
    step.reset();
    if (--document.openSteps == 0)
        document.stepEnded();
}

void MenuDocument::stepEnded()
{
    emit changed();
    emit historyChanged();
}

UndoPlace MenuDocument::productPlace(int slot, int language) const
{
    return {UndoPlace::View::Products, slot, 0, language};
}

UndoPlace MenuDocument::groupPlace(int group, int language) const
{
    return {UndoPlace::View::Groups, 0, group, language};
}

SettingVerdict MenuDocument::setSetting(int slot, ProductSetting setting, int value, int language)
{
    Product& product = library().products[slot];
    const SettingVerdict verdict = ZK4Product_checkSetting(product, setting, value, library().config.tempUnit);
    if (verdict.accepted) {
        const Step step(*this, productLabel(ZK4Product_settingCaption(setting), slot), productPlace(slot, language));
        ZK4Product_storeSetting(product, setting, value);
    }
    return verdict;
}

SettingVerdict MenuDocument::setProductName(int slot, int language, const QString& name)
{
    const Step step(*this, inLanguage(productLabel(QStringLiteral("Product Name"), slot), language),
                    productPlace(slot, language));
    return ZK4Product_saveName(library(), slot, language, name);
}

void MenuDocument::setProductEnabled(int slot, bool enabled, int language)
{
    const Step step(
        *this, productLabel(enabled ? QStringLiteral("Product Enabled") : QStringLiteral("Product Disabled"), slot),
        productPlace(slot, language));
    Product& product = library().products[slot];
    product.enabled = enabled ? 1 : 0;
    // A disabled product belongs to the all-recipes group alone; enabling it again adds it to no group.
    if (!enabled)
        product.groupMask = 1;
}

void MenuDocument::setAifEnabled(int slot, bool enabled, int language)
{
    const Step step(*this, productLabel(enabled ? QStringLiteral("AIF Enabled") : QStringLiteral("AIF Disabled"), slot),
                    productPlace(slot, language));
    library().products[slot].aifEnabled = enabled ? 1 : 0;
}

void MenuDocument::setProductImage(int slot, int imageIndex, int language)
{
    if (imageIndex < 0 || imageIndex >= productImages.size())
        return;
    const Step step(*this, productLabel(QStringLiteral("Product Image"), slot), productPlace(slot, language));
    library().products[slot].imageIndex = static_cast<uint8_t>(imageIndex);
}

void MenuDocument::deleteProduct(int slot, int language)
{
    const Step step(*this, QStringLiteral("Delete Product %1").arg(slot + 1), productPlace(slot, language));
    ZK4Product_clear(library().products[slot]);
}

bool MenuDocument::repairImageIndex(int slot)
{
    // Without any picture (a DefaultMenu.cbr that could not be read) no index can be repaired.
    if (productImages.isEmpty() || ZK4Images_repairImageIndex(library().products[slot], int(productImages.size())))
        return true;
    history.amend([slot](LibrarySnapshot& state) {
        if (!state.images.isEmpty())
            ZK4Images_repairImageIndex(state.products[std::size_t(slot)], int(state.images.size()));
    });
    emit changed();
    return false;
}

void MenuDocument::completeProductNames(const UndoPlace& place)
{
    const Step step(*this, QStringLiteral("Name Completion"), place);
    ZK4Menus_completeProductNames(library());
}

bool MenuDocument::setGroupMember(int slot, int group, bool member, int language)
{
    const Step step(*this, QStringLiteral("Group Member of product %1 in group %2").arg(slot + 1).arg(group + 1),
                    groupPlace(group, language));
    return ZK4Groups_setMember(groups(), library(), slot, group, member);
}

GroupAddResult MenuDocument::addGroup(int language)
{
    // The place is the group the new one will be.
    const int group = groups().groupCount;
    const Step step(*this, QStringLiteral("Add Group %1").arg(group + 1), groupPlace(group, language));
    return ZK4Groups_add(groups());
}

int MenuDocument::deleteGroup(int group, int language)
{
    const Step step(*this, QStringLiteral("Delete Group %1").arg(group + 1), groupPlace(group, language));
    return ZK4Groups_delete(groups(), library(), group);
}

void MenuDocument::setGroupOn(int group, bool on, int language)
{
    const Step step(*this, groupLabel(on ? QStringLiteral("Group ON") : QStringLiteral("Group OFF"), group),
                    groupPlace(group, language));
    ZK4Groups_setOn(groups(), group, on);
}

GroupNameResult MenuDocument::setGroupName(int group, int language, const QString& name)
{
    const Step step(*this, inLanguage(groupLabel(QStringLiteral("Group Name"), group), language),
                    groupPlace(group, language));
    return ZK4Groups_saveGroupName(groups(), group, language, name);
}

NamesImportResult MenuDocument::importNames(const QString& fileName, const UndoPlace& place)
{
    const Step step(*this, QStringLiteral("Import Names"), place);
    return ZK4NamesCsv_importFile(fileName, library(), groups());
}

bool MenuDocument::addPicture(const QImage& picture, const UndoPlace& place)
{
    if (productImages.size() >= ZK4_MAX_IMAGES)
        return false;
    const Step step(*this, QStringLiteral("Add Image"), place);
    productImages.append(picture);
    return true;
}

bool MenuDocument::deletePicture(int k, const UndoPlace& place)
{
    // Entry 0 is the picture every emptied product falls back to; it never leaves the list.
    if (k <= 0 || k >= productImages.size() || ZK4Images_isImageUsed(library(), k))
        return false;
    const Step step(*this, QStringLiteral("Delete Image"), place);
    productImages.removeAt(k);
    ZK4Images_removeImageIndex(library(), k);
    return true;
}

std::optional<UndoPlace> MenuDocument::undo()
{
    const std::optional<UndoPlace> place = history.undo(productImages);
    if (place)
        stepEnded();
    return place;
}

std::optional<UndoPlace> MenuDocument::redo()
{
    const std::optional<UndoPlace> place = history.redo(productImages);
    if (place)
        stepEnded();
    return place;
}
