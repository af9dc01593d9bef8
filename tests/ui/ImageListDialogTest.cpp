/*
 * Runs the image list dialog through mouse, key and drop events and checks the results in the menu
 * document, in the dialog's widgets and in a fake that records messages, file dialogs and progress
 * windows. A test fills the document, queues the answers the fake will give, opens the dialog in
 * selection or editing mode and then acts on it. Product entries are read and set through the
 * table from ZK4Menus_getProductsMenu(), not through the fixture's own members. Tests that loop
 * over cases open a new dialog for each case, while the document and the fake live on, so records
 * that would pile up are cleared between cases.
 */
#include "DefaultImages.h"
#include "DropFiles.h"
#include "FakeUserDialogs.h"
#include "ImageListRules.h"
#include "Library.h"
#include "MenuDocument.h"
#include "QtPrinters.h"
#include "frmImageList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A plain 70 x 70 entry that tells the entries apart by its colour.
QImage entryOfColour(int n)
{
    QImage entry(70, 70, QImage::Format_RGB32);
    // 37 and 360 share no factor, so the hues of a list of 40 all differ: entry 13 gets 481 % 360
    // = 121, entry 14 gets 158.
    entry.fill(QColor::fromHsv((n * 37) % 360, 200, 200));
    return entry;
}

class ImageListDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on without a
        // folder for its picture files.
        ASSERT_TRUE(folder.isValid());
        holdPictures(13);
    }

    // The built-in library with its 13 pictures, then plain ones up to count.
    void holdPictures(int count)
    {
        // Loading comes first on each call, so tests can call this again to go back from a longer
        // list: after 40 entries, holdPictures(13) is expected to give 13 again. A count below 13
        // removes nothing. Product indexes a test needs are set after this call.
        document.loadDefaultMenu();
        while (document.images().size() < count)
            document.addPicture(entryOfColour(int(document.images().size())), {});
    }
    const QList<QImage>& images() const { return document.images(); }

    // Replaces the dialog of an earlier case, if there is one. Both waits matter: without an
    // active window the list does not get the focus, and the focus check and the key tests would
    // depend on the window system's timing.
    void open(bool selectionMode)
    {
        dialog = std::make_unique<frmImageList>(selectionMode, document, dialogs, nullptr);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Finds a widget by its object name and type, so renaming one in the dialog breaks the tests
    // at run time, not when they are built. The check is an EXPECT because the ASSERT macros
    // cannot be used in a function that returns a value.
    template <typename T> T* child(const char* name) const
    {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QListWidget* list() const { return child<QListWidget>("lvImages"); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }

    QRect itemRect(int row) const
    {
        // Scrolling has to come before the rectangle is read: visualItemRect gives viewport
        // coordinates, and for a row scrolled out of view its centre lies outside the viewport,
        // where a click would miss the item.
        list()->scrollToItem(list()->item(row));
        return list()->visualItemRect(list()->item(row));
    }

    // The event goes to the viewport, not to the list itself, because that is the widget which
    // takes the mouse in a Qt item view and whose coordinates itemRect returns.
    void clickItem(int row) const { QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, itemRect(row).center()); }
    void doubleClickItem(int row) const
    {
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, itemRect(row).center());
    }

    // Takes the rectangle as it stands and does not go through itemRect, which would scroll the
    // row into view and make the answer true by itself. An item that is only partly visible does
    // not count.
    bool itemInView(int row) const
    {
        return list()->viewport()->rect().contains(list()->visualItemRect(list()->item(row)));
    }

    QString savePicture(const QString& name, const QImage& picture) const
    {
        // The suffix of the name picks the format that QImage::save writes.
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path)) << name.toStdString();
        return path;
    }

    // n distinct small pictures saved as PNG files.
    QStringList pictureFiles(int n) const
    {
        // The names start from picture0.png on each call, so a second call in the same test writes
        // over the files of the first. Hues go up by 50 and wrap round: i = 8 gives 400 % 360 =
        // 40.
        QStringList files;
        for (int i = 0; i < n; ++i) {
            QImage picture(30, 20, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 50 % 360, 255, 255));
            files.append(savePicture(u"picture%1.png"_s.arg(i), picture));
        }
        return files;
    }

    // Reads the live table, so the value shows at once what a removal in the dialog did to the
    // product. The slot counts from 0 and is not checked.
    int indexOf(int slot) const { return ZK4Menus_getProductsMenu()->products[slot].imageIndex; }

    QTemporaryDir folder;
    MenuDocument document{QStringList{}};
    FakeUserDialogs dialogs;
    // Declared last so that it is destroyed first, while the document and the fake dialogs given
    // to its constructor still exist.
    std::unique_ptr<frmImageList> dialog;
};

TEST_F(ImageListDialogTest, ShowsTheButtonsOfItsModeAndEnablesThemForAnyEntryButTheFirst)
{
    struct Case
    {
        bool selectionMode;
        const char* shownPanel;
        const char* hiddenPanel;
        const char* choosing; // the button that follows the selection
        // Expected places in the coordinates of the button's parent. Buttons are 83 wide with a
        // gap of 6, so their left edges are 89 apart: 64, 153 and 242 in editing mode.
        std::vector<std::pair<const char*, QRect>> buttons;
    };
    const Case cases[] = {
        {true,
         "pnlSelectImageControls",
         "pnlEditImageListControls",
         "btnSelect",
         {{"btnCancel", {109, 6, 83, 32}}, {"btnSelect", {198, 6, 83, 32}}}},
        {false,
         "pnlEditImageListControls",
         "pnlSelectImageControls",
         "btnDeleteImage",
         {{"btnClose", {64, 6, 83, 32}}, {"btnDeleteImage", {153, 6, 83, 32}}, {"btnAddImage", {242, 6, 83, 32}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownPanel);
        open(c.selectionMode);
        EXPECT_EQ(dialog->windowTitle(), u"Product Image List"_s);
        EXPECT_EQ(dialog->size(), QSize(414, 318));
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog, which the
        // fixed geometries checked below depend on.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_EQ(list()->geometry(), QRect(12, 12, 390, 256));
        EXPECT_EQ(list()->count(), 13);
        EXPECT_TRUE(child<QWidget>(c.shownPanel)->isVisible());
        EXPECT_FALSE(child<QWidget>(c.hiddenPanel)->isVisible());
        for (const auto& [name, geometry] : c.buttons)
            EXPECT_EQ(button(name)->geometry(), geometry) << name;
        // With the focus on the list from the start, the arrow keys and Enter work without a click
        // first.
        EXPECT_TRUE(list()->hasFocus());

        EXPECT_EQ(dialog->selectedIndex(), -1);
        EXPECT_FALSE(button(c.choosing)->isEnabled());
        clickItem(0);
        EXPECT_EQ(dialog->selectedIndex(), 0);
        // Entry 0 can be selected, and selectedIndex reports it, but it neither can be deleted nor
        // taken with the Select button. A test for "something is selected" alone would wrongly
        // enable the button here.
        EXPECT_FALSE(button(c.choosing)->isEnabled());
        clickItem(7);
        EXPECT_EQ(dialog->selectedIndex(), 7);
        EXPECT_TRUE(button(c.choosing)->isEnabled());
        // A click beside the items takes the selection away.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->viewport()->rect().bottomRight() - QPoint(2, 2));
        EXPECT_EQ(dialog->selectedIndex(), -1);
        EXPECT_FALSE(button(c.choosing)->isEnabled());
    }
}

TEST_F(ImageListDialogTest, SelectionModeEndsWithTheChosenEntryOrCancels)
{
    enum class Action
    {
        Select,
        Cancel,
        DoubleClick,
        Enter,
        Escape,
        CloseBox
    };
    struct Case
    {
        const char* what;
        int row;
        Action action;
        QDialog::DialogCode result;
    };
    // Row 0 appears with double-click and Enter, not with Select, because that button stays
    // disabled for entry 0. These two are the ways to take it.
    const Case cases[] = {
        {"Select", 3, Action::Select, QDialog::Accepted},
        {"Cancel", 3, Action::Cancel, QDialog::Rejected},
        {"double-click on entry 0", 0, Action::DoubleClick, QDialog::Accepted},
        {"double-click on a later entry", 12, Action::DoubleClick, QDialog::Accepted},
        {"Enter on entry 0", 0, Action::Enter, QDialog::Accepted},
        {"Escape", 5, Action::Escape, QDialog::Rejected},
        {"close box", 5, Action::CloseBox, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(true);
        // The click makes the row current before the action, so Enter has an entry to take and the
        // ways of cancelling are tried with an entry selected.
        clickItem(c.row);
        switch (c.action) {
        case Action::Select:
            QTest::mouseClick(button("btnSelect"), Qt::LeftButton);
            break;
        case Action::Cancel:
            QTest::mouseClick(button("btnCancel"), Qt::LeftButton);
            break;
        case Action::DoubleClick:
            doubleClickItem(c.row);
            break;
        case Action::Enter:
            QTest::keyClick(list(), Qt::Key_Return);
            break;
        case Action::Escape:
            QTest::keyClick(list(), Qt::Key_Escape);
            break;
        case Action::CloseBox:
            dialog->close();
            break;
        }
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), c.result);
        // The index must still be readable after the dialog has closed, since a caller asks for it
        // then. After a rejection it is left unchecked.
        if (c.result == QDialog::Accepted) {
            EXPECT_EQ(dialog->selectedIndex(), c.row);
        }
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(images().size(), 13);
}

TEST_F(ImageListDialogTest, EditingModeIgnoresDoubleClickAndEnterAndClosesWithClose)
{
    open(false);
    clickItem(4);
    doubleClickItem(4);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(button("btnClose"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // Rejected does not mean that nothing changed: in this mode pictures are added and deleted in
    // the document at once, while the dialog is open.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(ImageListDialogTest, AddedPicturesStopAtFortyWithoutAWord)
{
    // One place is left for five files: the logo takes index 39 and the other four are left out
    // with no message.
    holdPictures(39);
    QImage logo(100, 100, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QStringList files{savePicture(u"logo.png"_s, logo)};
    files.append(pictureFiles(4));
    dialogs.openFilesAnswers.enqueue(files);
    open(false);

    QTest::mouseClick(button("btnAddImage"), Qt::LeftButton);

    EXPECT_EQ(dialogs.fileDialogTitles, QStringList{u"Add Image"_s});
    EXPECT_EQ(dialogs.fileFilters,
              QStringList{u"Image Files (*.bmp *.BMP *.jpg *.JPG *.gif *.GIF *.png *.PNG);;All Files (*)"_s});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_EQ(images().size(), 40);
    EXPECT_EQ(images()[39], ZK4Images_loadProductPicture(files[0], nullptr));
    // The middle of a 70 x 70 entry. The logo is fully transparent, so the grey seen here is the
    // background the loader puts behind it.
    EXPECT_EQ(images()[39].pixel(35, 35), qRgb(200, 200, 200));
    EXPECT_EQ(list()->count(), 40);
    // The new last entry lies far below the first rows, so it is in view only if the dialog
    // scrolled to it after the add.
    EXPECT_TRUE(itemInView(39));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ImageListDialogTest, AFullListSaysSoBeforeAnyFileDialog)
{
    holdPictures(40);
    // A file is ready in the queue, so a dialog opened by mistake would have something to return.
    // The empty fileFilters below shows that none was opened.
    dialogs.openFilesAnswers.enqueue(pictureFiles(1));
    open(false);

    QTest::mouseClick(button("btnAddImage"), Qt::LeftButton);

    EXPECT_EQ(dialogs.messages, QList{plainMessage(u"Images list is full"_s)});
    EXPECT_TRUE(dialogs.fileFilters.isEmpty());
    EXPECT_EQ(images().size(), 40);
}

TEST_F(ImageListDialogTest, AFileThatIsNoPictureStopsTheAddAndKeepsTheFilesBeforeIt)
{
    const QStringList good = pictureFiles(3);
    const QString notes = folder.filePath(u"notes.txt"_s);
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // The bad file stands third of four: the two before it are added, 13 + 2 = 15, and good[2]
    // after it is not, although it is a valid picture.
    dialogs.openFilesAnswers.enqueue({good[0], good[1], notes, good[2]});
    open(false);

    QTest::mouseClick(button("btnAddImage"), Qt::LeftButton);

    ASSERT_EQ(images().size(), 15);
    EXPECT_EQ(images()[13], ZK4Images_loadProductPicture(good[0], nullptr));
    EXPECT_EQ(images()[14], ZK4Images_loadProductPicture(good[1], nullptr));
    EXPECT_EQ(list()->count(), 15);
    QString reason;
    // The reason is taken from the loader itself, so the test checks that the dialog passes it on
    // and does not depend on its wording.
    ZK4Images_loadProductPicture(notes, &reason);
    EXPECT_EQ(dialogs.messages, QList{plainMessage(QDir::toNativeSeparators(notes) + u'\n' + reason)});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Windows' file systems have no FIFOs; the device names it refuses are tried by the _win tests.
#ifndef _WIN32
TEST_F(ImageListDialogTest, AFifoAmongThePicturesIsRefusedWithoutWaitingForAWriter)
{
    const QStringList good = pictureFiles(2);
    const QString fifo = folder.filePath(u"camera.png"_s);
    // Opening a FIFO for reading blocks until something opens it for writing, so a dialog that
    // simply opened the file would hang here. Mode 0600 lets the owner read it, which keeps
    // missing permission from being the cause of the refusal.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    dialogs.openFilesAnswers.enqueue({good[0], fifo, good[1]});
    open(false);

    QTest::mouseClick(button("btnAddImage"), Qt::LeftButton);

    ASSERT_EQ(images().size(), 14);
    EXPECT_EQ(dialogs.messages, QList{plainMessage(QDir::toNativeSeparators(fifo) + u"\nnot a regular file"_s)});
}
#endif

TEST_F(ImageListDialogTest, CancellingTheFileDialogChangesNothing)
{
    open(false);
    QTest::mouseClick(button("btnAddImage"), Qt::LeftButton);
    // No answer was queued, which stands for a cancel. The one recorded filter proves that the
    // file dialog was opened, so the unchanged list is not due to a click that did nothing.
    EXPECT_EQ(dialogs.fileFilters.size(), 1);
    EXPECT_EQ(images(), ZK4Images_defaultProductImages());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ImageListDialogTest, APictureInUseIsNotRemoved)
{
    ZK4Menus_getProductsMenu()->products[39].imageIndex = 5;
    // A disabled product still counts as a user of its picture: the removal must be refused
    // although this is the slot that was set to 5.
    ZK4Menus_getProductsMenu()->products[39].enabled = 0;
    open(false);
    clickItem(5);

    QTest::mouseClick(button("btnDeleteImage"), Qt::LeftButton);

    EXPECT_EQ(dialogs.messages, QList{questionMessage(u"Can not delete Image. Image is used in product(s)"_s,
                                                      u"delete..."_s, UserDialogs::Buttons::Ok)});
    EXPECT_EQ(images(), ZK4Images_defaultProductImages());
    EXPECT_EQ(indexOf(39), 5);
}

TEST_F(ImageListDialogTest, RemovalAsksFirstAndOnYesRenumbersTheProducts)
{
    struct Case
    {
        UserDialogs::Answer answer;
        bool removed;
    };
    const Case cases[] = {{UserDialogs::Answer::No, false}, {UserDialogs::Answer::Yes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed ? "Yes" : "No");
        holdPictures(13);
        // Clears the references of the default menu, so that no product uses entry 3. Otherwise
        // the dialog would refuse the removal and not ask.
        for (Product& product : ZK4Menus_getProductsMenu()->products)
            product.imageIndex = 0;
        ZK4Menus_getProductsMenu()->products[0].imageIndex = 1;
        ZK4Menus_getProductsMenu()->products[1].imageIndex = 4;
        ZK4Menus_getProductsMenu()->products[2].imageIndex = 12;
        dialogs.messages.clear();
        dialogs.answers.enqueue(c.answer);
        open(false);
        clickItem(3);

        QTest::mouseClick(button("btnDeleteImage"), Qt::LeftButton);

        EXPECT_EQ(dialogs.messages,
                  QList{questionMessage(u"Delete selected image?"_s, u"delete..."_s, UserDialogs::Buttons::YesNo)});
        EXPECT_TRUE(dialogs.allAnswersUsed());
        if (c.removed) {
            QList<QImage> expected = ZK4Images_defaultProductImages();
            expected.removeAt(3);
            EXPECT_EQ(images(), expected);
            EXPECT_EQ(list()->count(), 12);
            // Entry 3 is gone, so indexes above it drop by one and the others stay: 1 stays 1, 4
            // becomes 3, 12 becomes 11 and 0 stays 0.
            EXPECT_EQ((std::vector{indexOf(0), indexOf(1), indexOf(2), indexOf(3)}), (std::vector{1, 3, 11, 0}));
            EXPECT_EQ(dialog->selectedIndex(), -1);
            EXPECT_FALSE(button("btnDeleteImage")->isEnabled());
            // Row 2 is the neighbour before the removed entry; the list must stay near the place
            // where the user was working.
            EXPECT_TRUE(itemInView(2));
        } else {
            EXPECT_EQ(images(), ZK4Images_defaultProductImages());
            EXPECT_EQ((std::vector{indexOf(0), indexOf(1), indexOf(2)}), (std::vector{1, 4, 12}));
            EXPECT_TRUE(button("btnDeleteImage")->isEnabled());
        }
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(ImageListDialogTest, PicturesDecodedTogetherArriveInTheOrderChosenAndCancelKeepsThoseBeforeIt)
{
    // The first file is large, so it is done last on the pool; it must still come first.
    QImage large(2000, 2000, QImage::Format_RGB32);
    large.fill(Qt::darkGreen);
    QStringList files{savePicture(u"large.png"_s, large)};
    files.append(pictureFiles(5));

    struct Case
    {
        int cancelAt;
        int added;
    };
    // A cancelAt of -1 matches no progress value, so all six files arrive. With 2 the import stops
    // when the progress shows 2, and the two pictures up to there are kept.
    for (const Case& c : {Case{-1, 6}, Case{2, 2}}) {
        SCOPED_TRACE(c.cancelAt);
        holdPictures(13);
        dialogs.progressWindows.clear();
        dialogs.cancelProgressAt = c.cancelAt;
        dialogs.openFilesAnswers.enqueue(files);
        open(false);

        QTest::mouseClick(button("btnAddImage"), Qt::LeftButton);

        ASSERT_EQ(images().size(), 13 + c.added);
        for (int i = 0; i < c.added; ++i)
            EXPECT_EQ(images()[13 + i], ZK4Images_loadProductPicture(files[i], nullptr)) << i;
        EXPECT_EQ(list()->count(), 13 + c.added);
        ASSERT_EQ(dialogs.progressWindows.size(), 1);
        EXPECT_EQ(dialogs.progressWindows[0].text, u"Adding pictures..."_s);
        // The maximum is the number of files chosen, also when the import is cancelled after two
        // of them.
        EXPECT_EQ(dialogs.progressWindows[0].maximum, 6);
        QList<int> values;
        for (int value = 1; value <= c.added; ++value)
            values.append(value);
        EXPECT_EQ(dialogs.progressWindows[0].values, values);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(dialog->cursor().shape(), Qt::ArrowCursor) << "the wait cursor is gone with the add";
    }
}

TEST_F(ImageListDialogTest, PictureFilesDroppedInEditingModeAreAddedAsAddImageAddsThem)
{
    const QStringList files = pictureFiles(2);
    // The web address between the two files is not a local file and must be passed over without a
    // message or an end to the add. The result says whether the dialog accepted the drop.
    const auto drop = [&] {
        return dropFiles(dialog.get(), QList{QUrl::fromLocalFile(files[0]), QUrl(u"https://example.invalid/x.png"_s),
                                             QUrl::fromLocalFile(files[1])});
    };

    open(true);
    EXPECT_FALSE(drop());
    EXPECT_EQ(images().size(), 13);

    open(false);
    EXPECT_TRUE(drop());
    ASSERT_EQ(images().size(), 15);
    EXPECT_EQ(images()[13], ZK4Images_loadProductPicture(files[0], nullptr));
    EXPECT_EQ(images()[14], ZK4Images_loadProductPicture(files[1], nullptr));
    EXPECT_EQ(list()->count(), 15);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    holdPictures(40);
    open(false);
    // A drop on a full list is still accepted as a drop; the refusal comes as a message, the same
    // one the Add Image button gives.
    EXPECT_TRUE(drop());
    EXPECT_EQ(dialogs.messages, QList{plainMessage(u"Images list is full"_s)});
    EXPECT_EQ(images().size(), 40);
}

TEST_F(ImageListDialogTest, ADropIsAnsweredAsACopyAtOnceAndReadAfterwards)
{
    const QStringList files = pictureFiles(2);
    const QList<QUrl> urls{QUrl::fromLocalFile(files[0]), QUrl::fromLocalFile(files[1])};
    // A Shift+drag proposes Move; a source that hears Move deletes its files.
    for (const Qt::DropAction proposed : {Qt::CopyAction, Qt::MoveAction}) {
        SCOPED_TRACE(proposed);
        holdPictures(13);
        open(false);

        const DropAnswer answer = dragAndDrop(dialog.get(), urls, proposed);

        EXPECT_TRUE(answer.accepted);
        EXPECT_EQ(answer.action, Qt::CopyAction);
        EXPECT_EQ(images().size(), 13) << "nothing is read before the source has its answer";
        EXPECT_TRUE(dialogs.progressWindows.isEmpty());
        // The import was only posted by the drop. This delivers it, and both pictures are in the
        // list when the call returns, 13 + 2 = 15.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(images().size(), 15);
        dialogs.progressWindows.clear();
    }
}

TEST_F(ImageListDialogTest, FilesDroppedDuringAnImportWaitForItAndTheListNeverPassesForty)
{
    struct Case
    {
        const char* what;
        int first;  // pictures of the drop that starts the import
        int second; // pictures dropped while it runs
        int shown;  // entries afterwards
        QList<RecordedMessage> messages;
        qsizetype imports;
    };
    // Starting from 13: 5 and 4 more make 22; 20 make 33 and leave room for 7 of the next 20; 27
    // make 40, so the second drop gets the message and starts no import, which leaves one progress
    // window.
    const Case cases[] = {
        {"room for both", 5, 4, 22, {}, 2},
        {"the second drop fills the list", 20, 20, 40, {}, 2},
        {"the second drop finds the list full", 27, 27, 40, {plainMessage(u"Images list is full"_s)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList files = pictureFiles(c.first + c.second);
        QList<QUrl> first;
        QList<QUrl> second;
        for (int i = 0; i < files.size(); ++i)
            (i < c.first ? first : second).append(QUrl::fromLocalFile(files[i]));
        holdPictures(13);
        dialogs.messages.clear();
        dialogs.progressWindows.clear();
        open(false);
        // The second drop arrives once the import shows its first picture, and the import's event loop goes on to
        // what the drop left for later.
        bool dropped = false;
        dialogs.whileInProgress = [&](int) {
            // The callback runs for each progress step, also those of the second import. The
            // exchange lets only the first call drop files, or each step would queue another drop.
            if (std::exchange(dropped, true))
                return;
            EXPECT_FALSE(button("btnAddImage")->isEnabled()) << "no second import through the button either";
            EXPECT_TRUE(dropFiles(dialog.get(), second));
        };

        EXPECT_TRUE(dropFiles(dialog.get(), first));
        // The callback holds references to locals of this pass of the loop, so it must be gone
        // before they are.
        dialogs.whileInProgress = nullptr;

        EXPECT_TRUE(dropped);
        ASSERT_EQ(images().size(), c.shown);
        QList<QImage> added;
        // Files are numbered across both drops, so the first ones are exactly those expected: in
        // the second case 40 - 13 = 27, which is 20 of the first drop and 7 of the second.
        for (int i = 0; i < c.shown - 13; ++i)
            added.append(ZK4Images_loadProductPicture(files[i], nullptr));
        EXPECT_TRUE(images().mid(13) == added) << "the pictures of both drops, in the order dropped";
        EXPECT_EQ(dialogs.messages, c.messages);
        EXPECT_EQ(dialogs.progressWindows.size(), c.imports) << "one import after the other";
        EXPECT_EQ(list()->count(), c.shown);
        EXPECT_TRUE(button("btnAddImage")->isEnabled());
    }
}

// Until the progress window shows, the dialog takes clicks and keys while an import runs: a picture deleted then
// went into the add's step and came back with its undo.
TEST_F(ImageListDialogTest, NoPictureIsDeletedDuringAnImport)
{
    const QStringList files = pictureFiles(3);
    holdPictures(15);
    open(false);
    clickItem(14);
    // Shows that entry 14 can be deleted before the import, so the disabled button seen during it
    // is the import's doing.
    ASSERT_TRUE(button("btnDeleteImage")->isEnabled());
    // With Yes waiting, a question asked during the import would go through and delete the
    // picture, and the count of 15 + 3 = 18 below would fail.
    dialogs.answers.enqueue(UserDialogs::Answer::Yes);
    bool tried = false;
    dialogs.whileInProgress = [&](int) {
        if (std::exchange(tried, true))
            return;
        EXPECT_FALSE(button("btnDeleteImage")->isEnabled());
        QTest::mouseClick(button("btnDeleteImage"), Qt::LeftButton);
    };

    EXPECT_TRUE(dropFiles(dialog.get(), files));
    dialogs.whileInProgress = nullptr;

    EXPECT_TRUE(tried);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "asked to delete during the import";
    ASSERT_EQ(images().size(), 18);
    EXPECT_EQ(document.undoText(), u"Add Image"_s);
    document.undo();
    // One undo takes back the three pictures and nothing else. A deletion mixed into the step
    // would give another count.
    EXPECT_EQ(images().size(), 15);
}

// Closing the dialog during an import, by any of its ways, stops the import as its Cancel does and forgets the drops
// waiting for it: nothing more arrives in a list the user has closed.
TEST_F(ImageListDialogTest, ClosingDuringAnImportStopsItAndTheDropsWaiting)
{
    const QStringList files = pictureFiles(9);
    const QList<QUrl> first{QUrl::fromLocalFile(files[0]), QUrl::fromLocalFile(files[1]), QUrl::fromLocalFile(files[2]),
                            QUrl::fromLocalFile(files[3]), QUrl::fromLocalFile(files[4])};
    const QList<QUrl> second{QUrl::fromLocalFile(files[5]), QUrl::fromLocalFile(files[6]),
                             QUrl::fromLocalFile(files[7]), QUrl::fromLocalFile(files[8])};
    struct Case
    {
        const char* how;
        std::function<void(frmImageList&)> close;
    };
    const Case cases[] = {
        {"Escape", [](frmImageList& list) { QTest::keyClick(&list, Qt::Key_Escape); }},
        {"Close", [this](frmImageList&) { QTest::mouseClick(button("btnClose"), Qt::LeftButton); }},
        {"the title bar", [](frmImageList& list) { list.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        holdPictures(13);
        dialogs.progressWindows.clear();
        open(false);
        bool closed = false;
        dialogs.whileInProgress = [&](int) {
            if (std::exchange(closed, true))
                return;
            // The second drop is made before the close, so there is a waiting drop for the close
            // to discard.
            EXPECT_TRUE(dropFiles(dialog.get(), second));
            c.close(*dialog);
            // The close is only noted at this point: the dialog hides after the import has
            // stopped, which is checked once the outer drop returns.
            EXPECT_TRUE(dialog->isVisible()) << "hidden while pictures still arrive";
        };

        EXPECT_TRUE(dropFiles(dialog.get(), first));
        dialogs.whileInProgress = nullptr;

        EXPECT_TRUE(closed);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        // The close comes at the first progress step, when one picture has been added: 13 + 1 =
        // 14. It stays as a normal step of the history, which the undo below takes back.
        EXPECT_EQ(images().size(), 14) << "the picture before the close stays, no more";
        EXPECT_EQ(dialogs.progressWindows.size(), 1) << "the waiting drop was imported";
        EXPECT_EQ(document.undoText(), u"Add Image"_s);
        document.undo();
        EXPECT_EQ(images().size(), 13);
    }
}

TEST_F(ImageListDialogTest, EachAddAndDeleteIsOneStepOfTheDocumentsHistory)
{
    const QStringList files = pictureFiles(3);
    dialogs.openFilesAnswers.enqueue(files);
    dialogs.answers.enqueue(UserDialogs::Answer::Yes);
    open(false);
    // The place belongs to this dialog object, so it is set after open() and before the first
    // change that should carry it.
    dialog->setUndoPlace({UndoPlace::View::Products, 4, 0, 6});

    QTest::mouseClick(button("btnAddImage"), Qt::LeftButton);
    ASSERT_EQ(images().size(), 16);
    // The add filled indexes 13 to 15, so this deletes the middle one, and the first undo has to
    // put it back between its neighbours.
    clickItem(14);
    QTest::mouseClick(button("btnDeleteImage"), Qt::LeftButton);
    ASSERT_EQ(images().size(), 15);
    EXPECT_EQ(document.historySize(), 2);
    EXPECT_EQ(document.undoText(), u"Delete Image"_s);

    document.undo();
    EXPECT_EQ(images().size(), 16);
    EXPECT_EQ(document.undoText(), u"Add Image"_s);
    // undo() returns the place stored with the step, so the caller can go back to where the change
    // was made; here it is the one given to setUndoPlace.
    const std::optional<UndoPlace> place = document.undo();
    EXPECT_EQ(images(), ZK4Images_defaultProductImages()) << "all three pictures of one add go in one step";
    ASSERT_TRUE(place);
    EXPECT_EQ(place->product, 4);
}

} // namespace
