// The undo history over the working records and the picture list: a random walk of edits undone to the first byte
// and redone to the last, the bound on its length, and which commits become steps.
#include "UndoHistory.h"

#include "DefaultImages.h"
#include "GroupRules.h"
#include "ImageListRules.h"
#include "LibraryFixture.h"
#include "NameCompletion.h"
#include "NameField.h"
#include "ProductRules.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The working records are shared by the whole process and edited in place, so each test loads the
// default library before it starts.
ProductLibrary& library()
{
    return *ZK4Menus_getProductsMenu();
}

ProductGroups_Tag& groups()
{
    return *ZK4Menus_getProductGroups();
}

QImage plainPicture(QRgb colour)
{
    QImage picture(ZK4_IMAGE_SIDE, ZK4_IMAGE_SIDE, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// One edit of the kinds the editor makes, chosen and aimed at random, each through the rule the editor calls.
void randomEdit(QRandomGenerator& random, QList<QImage>& images)
{
    // Drawn for every edit, even where the case below does not use it. Adding or removing a draw
    // changes the rest of the walk for a given seed.
    Product& product = library().products[random.bounded(ZK4_PRODUCT_COUNT)];
    // bounded() needs a limit above zero. With no groups the index is still 0, so the group rules
    // are also called with an index that names no group.
    const int group = random.bounded(std::max(1, int(groups().groupCount)));
    switch (random.bounded(10)) {
    case 0:
        ZK4Product_storeSetting(product, ProductSetting(random.bounded(6)), random.bounded(100));
        break;
    case 1:
        Utility_copyNameZeroFill(product.names[random.bounded(ZK4_LANGUAGE_COUNT)], ZK4_PRODUCT_NAME_SIZE,
                                 Utility_convertUnicodeToUtf8(QStringLiteral("N%1").arg(random.bounded(1000))));
        break;
    case 2:
        // The flip changes the lowest bit each time, while the value drawn for the next field may
        // equal the one already there.
        product.enabled ^= 1;
        product.aifEnabled = uint8_t(random.bounded(2));
        break;
    case 3:
        ZK4Product_clear(product);
        break;
    case 4:
        ZK4Groups_add(groups());
        break;
    case 5:
        ZK4Groups_delete(groups(), library(), group);
        break;
    case 6:
        ZK4Groups_setOn(groups(), group, random.bounded(2) == 1);
        ZK4Groups_setMember(groups(), library(), random.bounded(ZK4_PRODUCT_COUNT), group, random.bounded(2) == 1);
        break;
    case 7:
        ZK4Groups_saveGroupName(groups(), group, random.bounded(ZK4_LANGUAGE_COUNT),
                                QStringLiteral("G%1").arg(random.bounded(1000)));
        break;
    case 8:
        // Pictures are added until the list is full; from then on this case points the product at
        // one of them instead.
        if (images.size() < ZK4_MAX_IMAGES)
            images.append(plainPicture(0xFF000000u | random.bounded(0x1000000u)));
        else
            product.imageIndex = uint8_t(random.bounded(int(images.size())));
        break;
    default: {
        // Picture 0 is never chosen for removal: with 13 pictures, k runs from 1 to 12. A list of
        // one picture gives 0, which leads to the other branch.
        const int k = images.size() > 1 ? 1 + random.bounded(int(images.size()) - 1) : 0;
        if (k > 0 && !ZK4Images_isImageUsed(library(), k)) {
            // Taking k out moves the later pictures down by one, so the library must be given the
            // same k for its picture indexes to follow.
            images.removeAt(k);
            ZK4Images_removeImageIndex(library(), k);
        } else {
            ZK4Menus_completeProductNames(library());
        }
        break;
    }
    }
}

// Every group named, so the writer has nothing to refuse; the file is the library byte for byte.
QByteArray fileBytes(const QList<QImage>& images)
{
    return writeToBytes(images);
}

TEST(UndoHistory, RandomWalkUndoneToTheFirstByteAndRedoneToTheLast)
{
    for (quint32 seed = 1; seed <= 6; ++seed) {
        QRandomGenerator random(seed);
        ZK4Menus_loadDefaultLibrary();
        QList<QImage> images = ZK4Images_defaultProductImages();
        const QByteArray start = fileBytes(images);
        const LibrarySnapshot startState = LibrarySnapshot::capture(images);

        // The limit is above the 150 edits made, so no step is dropped and undoing can reach the
        // very start.
        UndoHistory history(200);
        int steps = 0;
        for (int i = 0; i < 150; ++i) {
            const int before = history.size();
            {
                // The step is opened before the edit and closed by the end of this block. Only
                // then does the history's size tell whether the edit became a step.
                const UndoStep step(history, QStringLiteral("edit %1").arg(i), {}, images);
                randomEdit(random, images);
            }
            steps += history.size() - before;
        }
        // Some random edits leave everything as it was and add no step. This makes sure that
        // enough of them counted for the walk to mean something.
        ASSERT_GT(steps, 100) << "seed " << seed;
        const QByteArray end = fileBytes(images);
        const LibrarySnapshot endState = LibrarySnapshot::capture(images);

        while (history.canUndo())
            history.undo(images);
        // The state is compared twice: as a snapshot, and as the bytes of the file written from
        // it.
        EXPECT_TRUE(LibrarySnapshot::capture(images) == startState) << "seed " << seed;
        EXPECT_EQ(fileBytes(images), start) << "seed " << seed;

        int redone = 0;
        while (history.canRedo()) {
            history.redo(images);
            ++redone;
        }
        EXPECT_EQ(redone, steps);
        EXPECT_TRUE(LibrarySnapshot::capture(images) == endState) << "seed " << seed;
        EXPECT_EQ(fileBytes(images), end) << "seed " << seed;
    }
}

TEST(UndoHistory, KeepsTheLatestStepsUpToItsLimit)
{
    ZK4Menus_loadDefaultLibrary();
    QList<QImage> images = ZK4Images_defaultProductImages();
    UndoHistory history;
    ASSERT_GE(UndoHistory::defaultLimit, 100);
    // This reference is held across all the undos, and the last check reads through it, so undoing
    // has to restore the records where they lie.
    Product& product = library().products[0];
    // Each round stores a value unlike the one before, so each is a real change. With a limit of
    // 100, values 1 to 120 are stored, the steps to 21 up to 120 are kept, and undoing them all
    // ends at 20.
    for (int value = 1; value <= UndoHistory::defaultLimit + 20; ++value) {
        const UndoStep step(history, QStringLiteral("Cook Temp %1").arg(value), {}, images);
        product.cookTemp = uint16_t(value);
    }
    EXPECT_EQ(history.size(), UndoHistory::defaultLimit);
    while (history.canUndo())
        history.undo(images);
    // The oldest twenty steps are gone: the earliest state left is the one after the twentieth.
    EXPECT_EQ(product.cookTemp, 20);
}

TEST(UndoHistory, OnlyARealChangeIsAStepAndANestedChangeIsPartOfTheOuterOne)
{
    ZK4Menus_loadDefaultLibrary();
    QList<QImage> images = ZK4Images_defaultProductImages();
    UndoHistory history;
    Product& product = library().products[4];
    {
        const UndoStep unchanged(history, QStringLiteral("Cook Temp of product 5"), {}, images);
        // Storing the same value opens and closes a step without changing anything, and the
        // history must stay empty.
        product.cookTemp = product.cookTemp;
    }
    EXPECT_FALSE(history.canUndo());

    // The product index counts from 0, while the texts count from 1: index 4 here is product 5 in
    // the wording.
    const UndoPlace place{UndoPlace::View::Products, 4, 0, 6};
    {
        const UndoStep outer(history, QStringLiteral("Delete Product"), place, images);
        ZK4Product_clear(product);
        // Declared after the outer step, so it is destroyed first, while the outer one is still
        // open. Its text and its empty place must not show up in the history: the single step
        // carries the outer step's text and place.
        const UndoStep inner(history, QStringLiteral("Product Disabled of product 5"), {}, images);
        product.groupMask = 1;
    }
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.undoText(), QStringLiteral("Delete Product"));
    // Undo hands back the place given when the step was opened, and the step's text moves from
    // undo to redo.
    const std::optional<UndoPlace> undone = history.undo(images);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->product, 4);
    EXPECT_EQ(history.redoText(), QStringLiteral("Delete Product"));
    EXPECT_FALSE(history.canUndo());

    // A new change after an undo leaves nothing to redo.
    {
        // Only the picture list changes here, not the records, and that alone must count as a
        // step.
        const UndoStep added(history, QStringLiteral("Add Image"), {}, images);
        images.append(plainPicture(0xFF123456u));
    }
    EXPECT_FALSE(history.canRedo());
    history.undo(images);
    // The new picture made the list 14 long; undoing brings back the 13 default ones.
    EXPECT_EQ(images.size(), 13);
}

} // namespace
