// The File menu and the closing of the window, with scripted prompts and file dialogs.

#include "Crc16.h"
#include "CustomTextBox.h"
#include "DefaultImages.h"
#include "LibraryFixture.h"
#include "MainWindowFixture.h"
#include "MenuFile.h"
#include "QtUserDialogs.h"
#ifndef _WIN32
#include "RealFailures.h"
#endif

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QWindow>
#include <cstring>
#include <filesystem>

using namespace Qt::StringLiterals;

namespace {

using Answer = UserDialogs::Answer;

// Both spellings of the extension are in the pattern, so that MENU.CBR is listed as well as
// lunch.cbr. The tests compare the recorded filters with this whole string.
const QString filter = u"ZK4 CBR Files (*.cbr *.CBR)"_s;

RecordedMessage savePrompt()
{
    return questionMessage(u"Save menu file?"_s, u"Save..."_s, UserDialogs::Buttons::YesNoCancel);
}

// The group number in the text counts from 1. With the three built-in groups, the one that
// addUnnamedGroup adds is reported as group 4.
RecordedMessage unnamedGroupWarning(int group)
{
    return {u"Can not save file. Group %1 name is empty!"_s.arg(group), u"Warning..."_s, UserDialogs::Icon::Warning,
            UserDialogs::Buttons::Ok};
}

// The name is a fixed-size UTF-8 field, so the field size goes along with it; the tests compare
// the converted text.
QString nameOf(const Product& product, int language)
{
    return Utility_convertUtf8ToUnicode(product.names[language], ZK4_PRODUCT_NAME_SIZE);
}

// A file that cannot be opened gives the same empty array as a file without content.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The working records as they stand, to compare before and after a command.
QByteArray workingBytes()
{
    // The product library comes first and the groups follow at offset sizeof(ProductLibrary).
    // restoreWorking takes the bytes apart in the same order, so the two must change together.
    // Pictures are not part of these bytes; tests that care about them look at productImages()
    // too.
    QByteArray bytes(reinterpret_cast<const char*>(ZK4Menus_getProductsMenu()), sizeof(ProductLibrary));
    bytes.append(reinterpret_cast<const char*>(ZK4Menus_getProductGroups()), sizeof(ProductGroups_Tag));
    return bytes;
}

// Each test queues its answers in dialogs, triggers a menu action or closes the window, and then
// looks at what dialogs recorded and at the working records. A file dialog with no queued path
// counts as cancelled. Messages and filters pile up until a test clears them, so a test that
// compares whole lists must account for what openLunch left there. Product numbers in the texts
// count from 1 and slots from 0: product 1 is slot 0.
class FileCommandsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Closing the window in a test must not end the test program.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void TearDown() override
    {
        // The base class goes first, so that whatever it closes still finds quitting switched off.
        MainWindowFixture::TearDown();
        QApplication::setQuitOnLastWindowClosed(true);
    }

    QString pathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Writes a menu file of the built-in library whose product 1 has the English name given; the working records
    // are left as they were.
    QString writeMenu(const QString& name, const QString& englishName)
    {
        // The file writer takes the products and groups from the working records, so the menu has
        // to be built there. The caller's state is put aside first and copied back after the
        // write.
        const QByteArray working = workingBytes();
        ZK4Menus_loadDefaultLibrary();
        setName(0, ZK4_ENGLISH, englishName);
        const QString path = pathOf(name);
        // EXPECT rather than ASSERT: the working records must come back even after a failed write,
        // and ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(ZK4MenuFile_writeFile(path, ZK4Images_defaultProductImages()).ok);
        restoreWorking(working);
        return path;
    }

    // Opens lunch.cbr, a menu whose product 1 is named LUNCH in English, answering No at the save prompt when
    // there is one.
    QString openLunch()
    {
        const QString lunch = writeMenu(u"lunch.cbr"_s, u"LUNCH"_s);
        // The answer is queued only when the prompt will come. Left unused in the queue, it would
        // answer the next prompt of the test instead.
        if (window->menuDocument().differsFromFile())
            dialogs.answers.enqueue(Answer::No);
        dialogs.openFileAnswers.enqueue(lunch);
        run("msiOpen");
        return lunch;
    }

    // Takes only bytes made by workingBytes: both sizes are fixed by the types, and nothing is
    // checked here.
    static void restoreWorking(const QByteArray& bytes)
    {
        std::memcpy(ZK4Menus_getProductsMenu(), bytes.constData(), sizeof(ProductLibrary));
        std::memcpy(ZK4Menus_getProductGroups(), bytes.constData() + sizeof(ProductLibrary), sizeof(ProductGroups_Tag));
    }

    // Reads a file into the working records, for a look at what was written; the working records come back.
    std::unique_ptr<ProductLibrary> libraryIn(const QString& path)
    {
        // Reading a file overwrites the working records, so they are put aside and restored around
        // it. The pictures go into a local list and are dropped.
        const QByteArray working = workingBytes();
        QList<QImage> images;
        EXPECT_TRUE(ZK4MenuFile_readFile(path, images).ok) << path.toStdString();
        // The copy has to be taken before the restore; after it, the working records hold the
        // test's own state again and not the file's.
        auto library = std::make_unique<ProductLibrary>(*ZK4Menus_getProductsMenu());
        restoreWorking(working);
        return library;
    }

    // The command runs with all its scripted dialogs before trigger() returns. Answers must
    // therefore be queued before this call, and the results can be checked right after it.
    void run(const char* action) { control<QAction>(action)->trigger(); }

    // An enabled product 1 named in English only, which the name completion fills.
    static void clearNames(int slot)
    {
        // Leaves the product enabled without a name in any language. The name completion finds
        // nothing to copy for such a product and disables it.
        product(slot).enabled = 1;
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            setName(slot, language, QString());
    }

    static void nameInEnglishOnly(const QString& name)
    {
        // The built-in names of the other languages have to go first; otherwise there would be no
        // gap for the completion to fill.
        clearNames(0);
        setName(0, ZK4_ENGLISH, name);
    }

    // Product 1 named in English only, product 2 enabled without any name: what the name completion works on.
    static void nameIncompletely()
    {
        nameInEnglishOnly(u"FRIES"_s);
        clearNames(1);
    }

    static bool namedInEveryLanguage(const Product& item, const QString& name)
    {
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            if (nameOf(item, language) != name)
                return false;
        return true;
    }

    static bool namedInEnglishOnly(const Product& item, const QString& name)
    {
        // The loop begins at 1 because English is index 0. The other languages must be empty, and
        // the English name is compared on its own below.
        for (int language = 1; language < ZK4_LANGUAGE_COUNT; ++language)
            if (!nameOf(item, language).isEmpty())
                return false;
        return nameOf(item, ZK4_ENGLISH) == name;
    }

    // A fourth user group without any name, as Add Group leaves it.
    static void addUnnamedGroup()
    {
        // Group slots count from 1, so the new count is also the index of the new group: 3 becomes
        // 4, and slot 4 is cleared in each language. The count must be raised before the clearing,
        // or the name of group 3 would be wiped.
        ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
        ++groups.groupCount;
        for (auto& language : groups.names)
            std::memset(language[groups.groupCount], 0, ZK4_GROUP_NAME_SIZE);
    }

    void pickLanguage(int language) { control<QComboBox>("cbInputLanguage")->setCurrentIndex(language); }

    // The editing state that New and Open reset: English, product 31, the list scrolled down, the groups view.
    void leaveTheStartState()
    {
        // An ASSERT that fails in here ends only this helper and not the test that called it; the
        // failure is still reported.
        pickLanguage(ZK4_ENGLISH);
        clickRow(30);
        ASSERT_EQ(window->currentProduct(), 30);
        // Without a list that has really scrolled, the later check for scroll position 0 would
        // prove nothing.
        ASSERT_GT(productList()->verticalScrollBar()->value(), 0);
        // Sends the label's signal directly, with no mouse click, to switch to the groups view.
        emit control<QLabel>("lblMenuGroups")->linkActivated(QString());
        ASSERT_TRUE(control("pnlMenuGroups")->isVisible());
    }

    void expectTheStartState()
    {
        EXPECT_EQ(window->currentInputLanguage(), ZK4_KOREAN);
        EXPECT_EQ(control<QComboBox>("cbInputLanguage")->currentIndex(), ZK4_KOREAN);
        EXPECT_EQ(window->currentProduct(), 0);
        EXPECT_EQ(productList()->currentRow(), 0);
        EXPECT_EQ(productList()->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(control("pnlMenuProducts")->isVisible());
        EXPECT_FALSE(control("pnlMenuGroups")->isVisible());
        // The box must show the Korean name of product 1. This catches a reset that moves the
        // selection and the language but leaves the old text on display.
        EXPECT_EQ(shown("txtProductName"), nameOf(product(0), ZK4_KOREAN));
    }
};

TEST_F(FileCommandsTest, CancelAtTheSavePromptChangesNothing)
{
    start();
    // With a file open, the name and the title are not the empty ones of a new menu, so a command
    // that wrongly went on would show in both.
    const QString lunch = openLunch();
    nameInEnglishOnly(u"EDITED"_s);
    const QByteArray before = workingBytes();
    // Opening lunch.cbr has already recorded a file dialog and perhaps a prompt; both lists must
    // start empty for the exact comparisons in the loop.
    dialogs.messages.clear();
    dialogs.fileFilters.clear();

    for (const char* action : {"msiNew", "msiOpen", "msiExit"}) {
        SCOPED_TRACE(action);
        dialogs.answers.enqueue(Answer::Cancel);
        run(action);
        EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{savePrompt()});
        // Cancel ends Open before its file dialog, so no filter is recorded for any of the three
        // commands.
        EXPECT_TRUE(dialogs.fileFilters.isEmpty());
        EXPECT_EQ(workingBytes(), before);
        EXPECT_EQ(window->menuFileName(), lunch);
        EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - lunch.cbr[*]"_s);
        EXPECT_TRUE(window->isVisible());
        dialogs.messages.clear();
    }
}

TEST_F(FileCommandsTest, NewAnsweredNoLoadsTheDefaultMenuAndResetsTheEditingState)
{
    start();
    const QString lunch = openLunch();
    ASSERT_EQ(nameOf(product(0), ZK4_ENGLISH), u"LUNCH"_s);
    QImage extra(70, 70, QImage::Format_RGB32);
    extra.fill(Qt::red);
    // The picture is the only unsaved change in this test, since leaveTheStartState changes
    // nothing that Save would write. The prompt below thus shows that a picture counts as a
    // change, and the count of 13 that New drops it again.
    ASSERT_TRUE(window->menuDocument().addPicture(extra, {}));
    leaveTheStartState();

    dialogs.messages.clear();
    dialogs.answers.enqueue(Answer::No);
    run("msiNew");

    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{savePrompt()});
    EXPECT_EQ(window->menuFileName(), QString());
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - [*]"_s);
    EXPECT_EQ(window->productImages().size(), 13);
    // The result is kept before the built-in library is loaded over the working records for
    // comparison. When the two are equal, expectTheStartState still reads the right Korean name
    // from them.
    const QByteArray after = workingBytes();
    ZK4Menus_loadDefaultLibrary();
    EXPECT_EQ(after, workingBytes()) << "the built-in library";
    expectTheStartState();
}

TEST_F(FileCommandsTest, NewReadsDefaultMenuWhenItIsThere)
{
    writeMenu(u"DefaultMenu.cbr"_s, u"DEFAULT"_s);
    start();
    // An unsaved change makes New ask, and it also shows that the name read afterwards comes from
    // DefaultMenu.cbr and not from the edit.
    nameInEnglishOnly(u"EDITED"_s);
    dialogs.answers.enqueue(Answer::No);
    run("msiNew");
    EXPECT_EQ(nameOf(product(0), ZK4_ENGLISH), u"DEFAULT"_s);
    EXPECT_EQ(window->menuFileName(), QString()) << "DefaultMenu.cbr is no file of the user's";
}

TEST_F(FileCommandsTest, NewAnsweredYesSavesFirst)
{
    start();
    const QString lunch = openLunch();
    nameInEnglishOnly(u"EDITED"_s);

    dialogs.answers.enqueue(Answer::Yes);
    run("msiNew");
    // Save goes straight to lunch.cbr because the menu already has a file. It completes the names
    // before it writes, so the English name is found in each language of the file.
    EXPECT_TRUE(namedInEveryLanguage(libraryIn(lunch)->products[0], u"EDITED"_s)) << "Save wrote the completed names";
    EXPECT_EQ(window->menuFileName(), QString());
    EXPECT_NE(nameOf(product(0), ZK4_ENGLISH), u"EDITED"_s);
}

// New checks the group names before it completes the product names, so a refused save leaves the
// working records byte for byte as they were. Open works in the other order, as the next test
// shows.
TEST_F(FileCommandsTest, NewAnsweredYesWithAnUnnamedGroupStopsBeforeTheNameCompletion)
{
    start();
    nameInEnglishOnly(u"FRIES"_s);
    addUnnamedGroup();
    const QByteArray before = workingBytes();

    dialogs.answers.enqueue(Answer::Yes);
    run("msiNew");

    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(dialogs.messages, (QList<RecordedMessage>{savePrompt(), unnamedGroupWarning(4)}));
    EXPECT_TRUE(dialogs.fileFilters.isEmpty());
    EXPECT_EQ(workingBytes(), before) << "no completion, no default menu";
}

TEST_F(FileCommandsTest, OpenAnsweredYesWithAnUnnamedGroupCompletesNamesThenStops)
{
    start();
    nameInEnglishOnly(u"FRIES"_s);
    addUnnamedGroup();

    dialogs.answers.enqueue(Answer::Yes);
    // No path is queued because the open dialog must not be reached: the refused save ends the
    // command.
    EXPECT_TRUE(dialogs.openFileAnswers.isEmpty());
    run("msiOpen");

    EXPECT_EQ(dialogs.messages, (QList<RecordedMessage>{savePrompt(), unnamedGroupWarning(4)}));
    EXPECT_TRUE(dialogs.fileFilters.isEmpty()) << "neither a save nor an open dialog";
    EXPECT_TRUE(namedInEveryLanguage(product(0), u"FRIES"_s)) << "the completion ran";
    EXPECT_EQ(ZK4Menus_getProductGroups()->groupCount, 4);
}

TEST_F(FileCommandsTest, AGroupNamedOnlyInAnotherLanguageBlocksNoSave)
{
    start();
    // The group has no name in any language at first; the next line gives it a Korean one only.
    // Korean is the input language after the start, so the save goes through.
    addUnnamedGroup();
    std::strcpy(ZK4Menus_getProductGroups()->names[ZK4_KOREAN][4], "GROUP");
    dialogs.saveFileAnswers.enqueue(pathOf(u"saved.cbr"_s));
    run("msiSave");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(QFile::exists(pathOf(u"saved.cbr"_s)));

    // The same group is refused once English is selected. The check thus looks at the name in the
    // current input language and not at whether the group has a name at all.
    pickLanguage(ZK4_ENGLISH);
    run("msiSave");
    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{unnamedGroupWarning(4)});
}

TEST_F(FileCommandsTest, OpenOfADamagedFileFallsBackToTheDefaultMenu)
{
    start();
    const QString lunch = openLunch();
    ASSERT_EQ(window->windowTitle(), u"ZK4 Tabulo - lunch.cbr[*]"_s);

    QByteArray bytes = defaultMenuBytes();
    // Flips one bit inside the 336-byte header, so that its checksum no longer matches. The length
    // of the file stays right, which leaves the CRC as the only thing to complain about.
    bytes[100] = char(bytes[100] ^ 0x01);
    const QString damaged = pathOf(u"damaged.cbr"_s);
    {
        // The inner block closes the file, so its bytes are written out before Open reads it.
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    nameInEnglishOnly(u"EDITED"_s);
    leaveTheStartState();
    dialogs.messages.clear();
    dialogs.answers.enqueue(Answer::No);
    dialogs.openFileAnswers.enqueue(damaged);
    run("msiOpen");

    EXPECT_EQ(dialogs.messages,
              (QList<RecordedMessage>{savePrompt(), plainMessage(u"File read failed. Header CRC error!"_s)}));
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - [*]"_s);
    // The failed Open also gives up lunch.cbr, which was open before. The next Save therefore
    // cannot write the default menu over it.
    EXPECT_EQ(window->menuFileName(), QString());
    EXPECT_EQ(window->productImages().size(), 13);
    const QByteArray after = workingBytes();
    ZK4Menus_loadDefaultLibrary();
    EXPECT_EQ(after, workingBytes()) << "the built-in library";
    // Puts the window's own result back, so that the checks that follow look at it even when the
    // comparison above has failed.
    restoreWorking(after);
    expectTheStartState();

    dialogs.fileFilters.clear();
    run("msiSave");
    EXPECT_EQ(dialogs.fileFilters, QStringList{filter}) << "a following Save asks for a file name";
}

TEST_F(FileCommandsTest, OpenOfADamagedFileReadsDefaultMenuWhenItIsThere)
{
    writeMenu(u"DefaultMenu.cbr"_s, u"DEFAULT"_s);
    start();
    const QString damaged = pathOf(u"damaged.cbr"_s);
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 400 zero bytes are longer than the 336-byte header, so the file is not refused for being
        // too short.
        file.write(QByteArray(400, '\0'));
    }
    nameInEnglishOnly(u"EDITED"_s);
    dialogs.answers.enqueue(Answer::No);
    dialogs.openFileAnswers.enqueue(damaged);
    run("msiOpen");
    // One save prompt and one message about the damaged file. Reading DefaultMenu.cbr afterwards
    // succeeds and adds none.
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(nameOf(product(0), ZK4_ENGLISH), u"DEFAULT"_s);
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - [*]"_s);
    expectTheStartState();
}

#ifndef _WIN32
TEST_F(FileCommandsTest, OpenTellsWhyAFileCannotBeReadAndNeverWaitsOnIt)
{
    start();
    const QString fifo = pathOf(u"fifo.cbr"_s);
    // A plain open of a FIFO for reading waits until something opens it for writing. Nothing does
    // so here, so a reader that did not look at the file type first would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray nineGroups = defaultMenuBytes();
    // The group list starts at this offset of the default menu file: two bytes of CRC, then the
    // bytes it covers, the first of which is the group count.
    constexpr qsizetype groups = 153780;
    nineGroups[groups + 2] = 9;
    // The CRC is worked out anew over the 2290 bytes after it, so that the reader gets past the
    // checksum and stumbles over the count of 9 itself.
    writeAt<uint16_t>(nineGroups, groups, Utility_getCRC16(nineGroups.constData() + groups + 2, 2290));
    const QString short100 = pathOf(u"short.cbr"_s);
    const QString nine = pathOf(u"nine.cbr"_s);
    for (const auto& [path, bytes] : {std::pair{short100, defaultMenuBytes().left(100)}, std::pair{nine, nineGroups}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const std::pair<QString, QString> cases[] = {
        {fifo, fifo + u": not a regular file"_s},
        {folder.path(), folder.path() + u": not a regular file"_s},
        {short100, u"File read failed. The file is shorter than its 336-byte header."_s},
        {nine, u"File read failed. Group list is corrupted"_s},
    };
    for (const auto& [path, message] : cases) {
        dialogs.messages.clear();
        // After each failed Open the window holds the built-in library without unsaved changes. A
        // new change is needed in each round, or the prompt would not come and its queued answer
        // would be left over.
        product(0).cookTemp = 350;
        dialogs.answers.enqueue(Answer::No);
        dialogs.openFileAnswers.enqueue(path);
        run("msiOpen");
        EXPECT_EQ(dialogs.messages, (QList<RecordedMessage>{savePrompt(), plainMessage(message)}));
        EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - [*]"_s);
        EXPECT_EQ(window->productImages().size(), 13) << "the built-in library after the message";
        // The count must be the built-in 3; a 9 here would mean that the refused group list had
        // reached the working records.
        EXPECT_EQ(ZK4Menus_getProductGroups()->groupCount, 3);
    }
}
#endif

TEST_F(FileCommandsTest, ADamagedDefaultMenuIsToldAndLeavesTheBuiltInLibraryAfterNewAndAFailedOpen)
{
    start();
    const QString defaultMenu = pathOf(u"DefaultMenu.cbr"_s);
    const QString damaged = pathOf(u"damaged.cbr"_s);
    for (const QString& path : {defaultMenu, damaged}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first 20000 bytes hold the whole header but not the record of product 31, so the
        // reader fails only after it has accepted the header.
        file.write(defaultMenuBytes().left(20000));
    }
    const RecordedMessage cutShort =
        plainMessage(u"File read failed. The record of product# 31 lies outside the file."_s);
    ZK4Menus_loadDefaultLibrary();
    const QByteArray builtIn = workingBytes();

    // Any changed value will do: it makes New ask, and the comparison with the built-in bytes then
    // shows that it is gone.
    product(5).cookTemp = 299;
    dialogs.answers.enqueue(Answer::No);
    run("msiNew");
    EXPECT_EQ(dialogs.messages, (QList<RecordedMessage>{savePrompt(), cutShort}));
    EXPECT_EQ(workingBytes(), builtIn);
    EXPECT_EQ(window->productImages().size(), 13);

    product(5).cookTemp = 299;
    dialogs.messages.clear();
    dialogs.answers.enqueue(Answer::No);
    dialogs.openFileAnswers.enqueue(damaged);
    run("msiOpen");
    // The message comes twice: once for the file chosen in the dialog and once for
    // DefaultMenu.cbr, which Open falls back to. The built-in library is what remains after both.
    EXPECT_EQ(dialogs.messages, (QList<RecordedMessage>{savePrompt(), cutShort, cutShort}));
    EXPECT_EQ(workingBytes(), builtIn);
    EXPECT_EQ(window->productImages().size(), 13);
    EXPECT_EQ(window->menuFileName(), QString());
}

#ifndef _WIN32
TEST_F(FileCommandsTest, ASaveThatFailsOnTheDiskTellsTheSystemsCauseAndKeepsTheOldFile)
{
    start();
    const QString lunch = openLunch();
    const QByteArray old = contentsOf(lunch);
    dialogs.messages.clear();

    // The window lives on in a child that can grow no file past the limit, and says what it showed.
    const QString shown = runWithFileSizeLimit(100000, [&] {
        // What the child records in dialogs is not seen out here, so the comparison is made inside
        // it and the verdict comes back as text. On a mismatch it is the text of the first
        // message, or an empty string if there was none. The group list alone starts at byte
        // 153780, so the limit of 100000 is sure to stop the write.
        run("msiSave");
        return dialogs.messages == QList<RecordedMessage>{plainMessage(u"File too large: "_s + lunch)}
                   ? u"as expected"_s
                   : dialogs.messages.value(0).text;
    });
    EXPECT_EQ(shown, u"as expected"_s);
    EXPECT_EQ(contentsOf(lunch), old);

    const QString fifo = pathOf(u"fifo.cbr"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    dialogs.messages.clear();
    dialogs.saveFileAnswers.enqueue(fifo);
    run("msiSaveAs");
    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{plainMessage(fifo + u": not a regular file"_s)});
    // The FIFO must still be one: Save As may neither write into it nor put a regular file in its
    // place.
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));
    EXPECT_EQ(window->menuFileName(), lunch);
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - lunch.cbr[*]"_s);
}
#endif

TEST_F(FileCommandsTest, SaveAsksBeforeOverwritingAFileAnotherProgramSavedSinceItWasOpened)
{
    start();
    const QString lunch = openLunch();
    // Another program saves the file (the same size, the same inode: only the time tells), then another menu in
    // its place by rename.
    QByteArray theirs = contentsOf(lunch);
    // Changes one bit, which keeps the size the same but makes the two versions tell apart.
    theirs[400] = char(theirs[400] ^ 1);
    {
        QFile file(lunch);
        // ReadWrite does not cut the file to nothing on opening, as WriteOnly would, so the bytes
        // are replaced in place.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(theirs), theirs.size());
    }
    const RecordedMessage question{
        QDir::toNativeSeparators(lunch) +
            u" was changed by another program since it was opened or saved here.\nSave over those changes?"_s,
        u"Save..."_s, UserDialogs::Icon::Warning, UserDialogs::Buttons::YesNo};

    dialogs.messages.clear();
    dialogs.answers.enqueue(Answer::No);
    run("msiSave");
    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{question});
    EXPECT_EQ(contentsOf(lunch), theirs) << "No keeps the other program's file";

    dialogs.messages.clear();
    dialogs.answers.enqueue(Answer::Yes);
    run("msiSave");
    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{question});
    // After Yes, the window's own menu is in the file and the other program's bytes are gone.
    EXPECT_NE(contentsOf(lunch), theirs);

    // Saved here since: no question.
    dialogs.messages.clear();
    // A Save without unsaved changes still writes. It raises no question because the save before
    // it renewed what the window remembers of the file.
    run("msiSave");
    EXPECT_TRUE(dialogs.messages.isEmpty());

    writeMenu(u"other.cbr"_s, u"OTHER"_s);
    // std::filesystem replaces the target on Windows too, where rename(3) refuses an existing one.
    std::error_code renamed;
    // Taking an error code instead of an exception lets the test report the reason. The UTF-16
    // strings carry the path over whatever characters the folder name has.
    std::filesystem::rename(pathOf(u"other.cbr"_s).toStdU16String(), lunch.toStdU16String(), renamed);
    ASSERT_FALSE(renamed) << renamed.message();
    dialogs.answers.enqueue(Answer::No);
    run("msiSave");
    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{question});
}

TEST_F(FileCommandsTest, OpenShowsTheFileNameAndSaveWritesBackToIt)
{
    start();
    // The file lies in a subfolder, so that the title can be seen to show the bare name while
    // menuFileName() keeps the full path.
    QDir(folder.path()).mkdir(u"menus"_s);
    const QString lunch = writeMenu(u"menus/lunch.cbr"_s, u"LUNCH"_s);
    // Another language, product and view change nothing Save would write: no prompt.
    leaveTheStartState();
    dialogs.openFileAnswers.enqueue(lunch);
    run("msiOpen");

    EXPECT_EQ(dialogs.fileFilters, QStringList{filter});
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - lunch.cbr[*]"_s);
    EXPECT_EQ(window->menuFileName(), lunch);
    EXPECT_EQ(nameOf(product(0), ZK4_ENGLISH), u"LUNCH"_s);
    expectTheStartState();

    nameInEnglishOnly(u"DINNER"_s);
    run("msiSave");
    // The list still holds just the entry from Open.
    EXPECT_EQ(dialogs.fileFilters, QStringList{filter}) << "no dialog for Save";
    EXPECT_TRUE(namedInEveryLanguage(libraryIn(lunch)->products[0], u"DINNER"_s));
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - lunch.cbr[*]"_s);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FileCommandsTest, OpenDialogCancelledChangesNothing)
{
    start();
    nameInEnglishOnly(u"EDITED"_s);
    const QByteArray before = workingBytes();
    // Answering No does not yet throw the edit away: the working records are replaced only once a
    // file has been chosen, and here no path is queued.
    dialogs.answers.enqueue(Answer::No);
    run("msiOpen");
    EXPECT_EQ(dialogs.fileFilters, QStringList{filter});
    EXPECT_EQ(workingBytes(), before);
}

TEST_F(FileCommandsTest, TheTitleShowsTheTextAfterTheLastSeparatorOfEitherKind)
{
    start();
    // A backslash is an ordinary character of a file name here, so the file can be written and read.
    const QString path = pathOf(u"C:\\menus\\lunch.cbr"_s);
    dialogs.saveFileAnswers.enqueue(path);
    run("msiSaveAs");
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - lunch.cbr[*]"_s);
    EXPECT_EQ(window->menuFileName(), path);
}

TEST_F(FileCommandsTest, SaveBeforeAnyFileAsksForANameAndWritesTheCompletedNames)
{
    start();
    nameIncompletely();
    const QString path = pathOf(u"fries.cbr"_s);
    dialogs.saveFileAnswers.enqueue(path);
    run("msiSave");

    EXPECT_EQ(dialogs.fileFilters, QStringList{filter});
    EXPECT_EQ(dialogs.defaultSuffixes, QStringList{u"cbr"_s}) << "a name typed without extension gets .cbr";
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(window->menuFileName(), path);
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - fries.cbr[*]"_s);
    const std::unique_ptr<ProductLibrary> written = libraryIn(path);
    EXPECT_TRUE(namedInEveryLanguage(written->products[0], u"FRIES"_s));
    EXPECT_EQ(written->products[1].enabled, 0) << "a product without any name is saved disabled";
}

// Save completes the names and then writes; Save As writes first and completes afterwards. The
// file therefore gets the incomplete names, and the completed ones reach it only with the next
// Save.
TEST_F(FileCommandsTest, SaveAsWritesTheNamesAsTheyWereAndCompletesThemAfterwards)
{
    start();
    nameIncompletely();
    const QString path = pathOf(u"fries.cbr"_s);
    dialogs.saveFileAnswers.enqueue(path);
    run("msiSaveAs");

    std::unique_ptr<ProductLibrary> written = libraryIn(path);
    EXPECT_TRUE(namedInEnglishOnly(written->products[0], u"FRIES"_s));
    EXPECT_EQ(written->products[1].enabled, 1);
    EXPECT_TRUE(namedInEveryLanguage(product(0), u"FRIES"_s)) << "completed in the working library";
    EXPECT_EQ(product(1).enabled, 0);

    run("msiSave");
    written = libraryIn(path);
    EXPECT_TRUE(namedInEveryLanguage(written->products[0], u"FRIES"_s)) << "the next save writes them";
    EXPECT_EQ(written->products[1].enabled, 0);
    // Save went to the path chosen in Save As, so no second dialog was recorded.
    EXPECT_EQ(dialogs.fileFilters, QStringList{filter});
}

TEST_F(FileCommandsTest, SaveAsCompletesTheNamesAlsoWhenItSavesNothing)
{
    start();
    nameInEnglishOnly(u"FRIES"_s);
    // No path is queued, so the dialog is cancelled; the completion runs all the same.
    run("msiSaveAs");
    EXPECT_EQ(dialogs.fileFilters, QStringList{filter});
    EXPECT_TRUE(namedInEveryLanguage(product(0), u"FRIES"_s));
    EXPECT_EQ(window->menuFileName(), QString());

    // The first half has completed the names, so they are made incomplete again to show that the
    // completion also runs after the warning.
    nameInEnglishOnly(u"CHIPS"_s);
    addUnnamedGroup();
    run("msiSaveAs");
    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{unnamedGroupWarning(4)});
    EXPECT_EQ(dialogs.fileFilters, QStringList{filter}) << "no dialog after the warning";
    EXPECT_TRUE(namedInEveryLanguage(product(0), u"CHIPS"_s));
}

TEST_F(FileCommandsTest, ASaveIntoAFolderThatDoesNotExistShowsTheSystemsMessage)
{
    start();
    const QString lunch = openLunch();
    const QByteArray old = contentsOf(lunch);
    dialogs.messages.clear();

    const QString missing = pathOf(u"no such folder/x.cbr"_s);
    // The same failing write is made directly to get the text to expect, since part of it comes
    // from the system. The check on the next line makes sure that it failed for the right reason.
    const QString expected = ZK4MenuFile_writeFile(missing, window->productImages()).message;
    ASSERT_TRUE(expected.contains(u"No such file or directory"_s)) << expected.toStdString();
    dialogs.saveFileAnswers.enqueue(missing);
    run("msiSaveAs");

    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{plainMessage(expected)});
    EXPECT_EQ(window->menuFileName(), lunch);
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - lunch.cbr[*]"_s);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(contentsOf(lunch), old);
}

TEST_F(FileCommandsTest, ClosingAnsweredNoWritesNothing)
{
    start();
    const QString lunch = openLunch();
    const QByteArray old = contentsOf(lunch);
    nameInEnglishOnly(u"EDITED"_s);
    dialogs.messages.clear();

    dialogs.answers.enqueue(Answer::No);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{savePrompt()});
    EXPECT_EQ(contentsOf(lunch), old);
    // Index 1 is a language other than English, which completion would have filled with EDITED.
    EXPECT_EQ(nameOf(product(0), 1), QString()) << "no name completion either";
}

TEST_F(FileCommandsTest, ExitAnsweredYesSavesAndCloses)
{
    start();
    const QString path = pathOf(u"exit.cbr"_s);
    // The changed temperature brings up the prompt. No file is open, so Yes leads to the save
    // dialog, and the window closes only after the write.
    product(0).cookTemp = 350;
    dialogs.answers.enqueue(Answer::Yes);
    dialogs.saveFileAnswers.enqueue(path);
    run("msiExit");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(FileCommandsTest, ClosingWithTheSaveDialogCancelledStaysOpen)
{
    start();
    product(0).cookTemp = 350;
    dialogs.answers.enqueue(Answer::Yes);
    // No path is queued for the save dialog. A cancelled save must also cancel the closing, or the
    // change would be lost.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{savePrompt()});
    EXPECT_EQ(dialogs.fileFilters, QStringList{filter});
}

TEST_F(FileCommandsTest, ClosingWithARefusedValueInAnOpenEditorStaysOpenWithoutThePrompt)
{
    start();
    // Leaves 12 in an editor that is still open. Closing tries to commit it first, and the refusal
    // ends the closing before the save prompt: there is exactly one message, and the editor stays
    // open for a correction.
    typeNumber("txtCookFlex", u"12"_s);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(control("nudDecimalInput")->isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, u"Warning"_s);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(u"Value is out of valid range!"_s));
}

TEST_F(FileCommandsTest, ClosingCommitsAnOpenEditorBeforeThePrompt)
{
    start();
    // The library is unchanged until closing commits the 7, and that commit is what brings up the
    // prompt. Cancel keeps the window open but does not take the value back.
    typeNumber("txtCookFlex", u"7"_s);
    dialogs.answers.enqueue(Answer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(product(0).cookFlex, 7);
    EXPECT_EQ(shown("txtCookFlex"), u"7"_s);
    EXPECT_FALSE(control("nudDecimalInput")->isVisible());
    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{savePrompt()});

    click("txtProductName");
    QTest::keyClicks(control("txtNameInput"), u"ABC"_s);
    dialogs.answers.enqueue(Answer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(nameOf(product(0), ZK4_KOREAN), u"ABC"_s);
    EXPECT_FALSE(control("txtNameInput")->isVisible());
}

// A group name being typed when the window closes is saved, not lost behind the save prompt; an unnamed
// group whose box still shows its stored (empty) name does not keep the window from closing.
TEST_F(FileCommandsTest, ClosingSavesTheGroupNameBeingTyped)
{
    start();
    click("lblMenuGroups");
    auto* nameBox = control<CustomTextBox>("txtGroupName");
    // The box scrolls its content, so mouse clicks have to go to its viewport; keys go to the box
    // itself.
    QTest::mouseClick(nameBox->viewport(), Qt::LeftButton);
    ASSERT_TRUE(nameBox->hasFocus());
    // Selects the stored name, so that the typed one replaces it and is not added to it.
    QTest::keyClick(nameBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(nameBox, u"SNACKS"_s);
    dialogs.answers.enqueue(Answer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_STREQ(ZK4Menus_getProductGroups()->names[ZK4_KOREAN][1], "SNACKS");

    // Adds a group without a name and puts the focus in its box. The text there equals the stored
    // empty name, so closing has nothing to commit and gives no warning; the only message is the
    // save prompt.
    click("btnAddGroup");
    ASSERT_TRUE(nameBox->hasFocus());
    dialogs.messages.clear();
    dialogs.answers.enqueue(Answer::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{savePrompt()});
}

TEST_F(FileCommandsTest, NewFromTheMenuBarCommitsTheOpenNameBoxFirst)
{
    start();
    click("txtProductName");
    QTest::keyClicks(control("txtNameInput"), u"ABC"_s);
    dialogs.answers.enqueue(Answer::Cancel);

    auto* file = control<QMenu>("msiFile");
    // popup() returns at once, unlike exec(), so the test can look at the window while the menu is
    // open and then send it the key.
    file->popup(window->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(file->isVisible());
    EXPECT_FALSE(control("txtNameInput")->isVisible()) << "opening the menu took the focus";
    EXPECT_EQ(nameOf(product(0), ZK4_KOREAN), u"ABC"_s);
    // N picks New in the open menu. The name was already committed when the menu took the focus,
    // so the prompt sees it as a change, and Cancel leaves it in place.
    QTest::keyClick(file, Qt::Key_N);

    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{savePrompt()});
    EXPECT_EQ(nameOf(product(0), ZK4_KOREAN), u"ABC"_s);
}

TEST_F(FileCommandsTest, EveryFileDialogOffersTheMenuFileFilter)
{
    start();
    dialogs.answers.enqueue(Answer::No);
    run("msiOpen");
    run("msiSaveAs");
    // Save As was cancelled, so there is still no file name and Save has to ask for one too.
    run("msiSave");
    EXPECT_EQ(dialogs.fileFilters, (QStringList{filter, filter, filter}));
}

} // namespace

namespace {

TEST_F(FileCommandsTest, EachFileDialogIsTitledForWhatItDoes)
{
    const struct
    {
        const char* action;
        QString title; // empty: the dialog's own "Open" or "Save As"
    } cases[] = {
        {"msiOpen", QString()},
        {"msiSaveAs", QString()},
        {"msiExportNames", u"Export Names"_s},
        {"msiImportNames", u"Import Names"_s},
        {"msiExportChart", u"Export Chart"_s},
    };
    start();
    for (const auto& c : cases) {
        dialogs.answers.enqueue(Answer::No); // the save prompt before Open
        control<QAction>(c.action)->trigger();
        ASSERT_FALSE(dialogs.fileDialogTitles.isEmpty()) << c.action;
        // Taking the title out empties the list again, so the check above shows for each action
        // that it opened a dialog of its own.
        EXPECT_EQ(dialogs.fileDialogTitles.takeLast(), c.title) << c.action;
    }
}

TEST_F(FileCommandsTest, CtrlSWritesTheValueStillBeingTyped)
{
    start();
    const QString lunch = openLunch();
    typeNumber("txtCookTemp", u"345"_s);
    // Opening the time editor commits the temperature; the time is still being typed when the key
    // comes.
    typeTime("txtCookTime", u"00:04:05"_s);
    // The key reaches the editor that has the focus; no menu opens on the way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);

    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(control("nudDecimalInput")->isVisible());
    EXPECT_FALSE(control("dtpTimeInput")->isVisible());
    const auto written = libraryIn(lunch);
    EXPECT_EQ(written->products[0].cookTemp, 345);
    // 00:04:05 is 4 * 60 + 5 = 245 seconds.
    EXPECT_EQ(written->products[0].cookTime, 245);
}

TEST_F(FileCommandsTest, TheOpenDialogShowsMenuFilesWhateverTheCaseOfTheirName)
{
    // A menu file copied from the controller's FAT stick is named in capitals.
    for (const QString& name : {u"MENU.CBR"_s, u"lunch.cbr"_s, u"notes.txt"_s}) {
        QFile file(pathOf(name));
        // Empty files are enough, since the dialog lists names and does not read the content.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    start();
    dialogs.answers.enqueue(Answer::No);
    control<QAction>("msiOpen")->trigger();
    ASSERT_EQ(dialogs.fileFilters.size(), 1);

    // The scripted dialogs only record the filter. Here the string that the window really passed
    // goes to a real Qt dialog, which shows what it matches.
    QtUserDialogs real;
    QStringList listed;
    EXPECT_TRUE(whileModalOpen([&] { real.openFile(nullptr, QString(), dialogs.fileFilters.first()); },
                               [&](QDialog& dialog) {
                                   // The cast holds because openFile shows a QFileDialog, which is
                                   // the modal dialog handed in here.
                                   auto& files = static_cast<QFileDialog&>(dialog);
                                   files.setDirectory(folder.path());
                                   auto* view = files.findChild<QListView*>(u"listView"_s);
                                   ASSERT_NE(view, nullptr);
                                   const auto names = [&] {
                                       QStringList shown;
                                       for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                                           shown.append(
                                               view->model()->index(row, 0, view->rootIndex()).data().toString());
                                       shown.sort();
                                       return shown;
                                   };
                                   // The dialog fills its list in the background, so the test
                                   // waits up to five seconds for the two menu files. With
                                   // notes.txt let through there would be three.
                                   QTRY_COMPARE_WITH_TIMEOUT(names().size(), 2, 5000);
                                   listed = names();
                               }));
    // The sort goes by character code, which puts capitals before small letters.
    EXPECT_EQ(listed, (QStringList{u"MENU.CBR"_s, u"lunch.cbr"_s}));
}

} // namespace

namespace {

TEST_F(FileCommandsTest, ThePromptAndTheTitlesMarkFollowWhatSaveWouldChange)
{
    start();
    openLunch();
    dialogs.messages.clear();
    // windowTitle() returns the text with its [*] placeholder. The title of the native window has
    // it replaced by * or removed, which is what the user sees.
    const auto shownTitle = [this] { return window->windowHandle()->title(); };
    EXPECT_EQ(shownTitle(), u"ZK4 Tabulo - lunch.cbr"_s);

    typeNumber("txtCookTemp", u"345"_s);
    leaveEditor();
    EXPECT_EQ(shownTitle(), u"ZK4 Tabulo - lunch.cbr*"_s);

    // Undone, the library is the file's again: nothing to save, and nothing asked.
    run("msiUndo");
    EXPECT_EQ(shownTitle(), u"ZK4 Tabulo - lunch.cbr"_s);
    run("msiRedo");
    // Redo brings the change back, and with it the mark and the prompt: both depend on whether the
    // library differs from the file, not on whether a command has run.
    EXPECT_TRUE(window->isWindowModified());
    dialogs.answers.enqueue(Answer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(dialogs.messages, QList<RecordedMessage>{savePrompt()});

    run("msiSave");
    EXPECT_EQ(shownTitle(), u"ZK4 Tabulo - lunch.cbr"_s);
    dialogs.messages.clear();
    // No answer is queued, since closing right after a save must not ask.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "closed without a prompt";
}

} // namespace
