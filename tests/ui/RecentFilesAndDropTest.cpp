// A menu file dropped on the real window opens as Open opens it, and the files opened or saved come back in
// File, Recent Files; a file that is gone is refused with the system's message when chosen and leaves the list.
#include "DropFiles.h"
#include "LibraryFixture.h"
#include "MainWindowFixture.h"
#include "RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class RecentFilesAndDropTest : public MainWindowFixture
{
protected:
    // The list outlives a single RecentFiles object, so entries left by an earlier test are taken
    // out before the window starts.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        RecentFiles recent;
        for (const QString& file : recent.files())
            recent.remove(file);
    }

    // A menu file of the built-in library whose product 1 is named in English; written before start().
    QString writeMenu(const QString& name, const QString& englishName)
    {
        // The file is written from the working library, so each call starts again from the
        // built-in one and leaves it renamed.
        ZK4Menus_loadDefaultLibrary();
        setName(0, 0, englishName);
        const QString path = QDir(folder.path()).filePath(name);
        EXPECT_TRUE(ZK4MenuFile_writeFile(path, ZK4Images_defaultProductImages()).ok);
        return path;
    }

    static QString englishName(int slot)
    {
        return Utility_convertUtf8ToUnicode(product(slot).names[0], ZK4_PRODUCT_NAME_SIZE);
    }

    bool drop(const QStringList& files) { return dropFiles(window.get(), files); }

    // The Recent Files submenu as it shows when opened: each item's text and whether it can be chosen.
    QList<std::pair<QString, bool>> recentMenu()
    {
        auto* menu = control<QMenu>("msiRecentFiles");
        // The submenu is filled when it is about to show. Emitting the signal does that without
        // opening a popup.
        emit menu->aboutToShow();
        QList<std::pair<QString, bool>> items;
        for (const QAction* action : menu->actions())
            items.append({action->text(), action->isEnabled()});
        return items;
    }

    void chooseRecent(int index)
    {
        auto* menu = control<QMenu>("msiRecentFiles");
        emit menu->aboutToShow();
        // The index counts from 0, while the items are numbered from 1: index 1 is the item marked
        // 2.
        menu->actions().at(index)->trigger();
    }
};

TEST_F(RecentFilesAndDropTest, ADroppedMenuFileOpensAfterTheSavePromptWithTheEditorCommittedFirst)
{
    const QString lunch = writeMenu(u"lunch.cbr"_s, u"LUNCH"_s);
    const QString notes = QDir(folder.path()).filePath(u"notes.txt"_s);
    start();
    // Refused without a prompt: the final check finds just the two prompts of the later drops.
    EXPECT_FALSE(drop({notes}));

    // The 7 is still in the open editor when the files are dropped. It has to reach the record
    // before the prompt, or the user would be asked about a library that lacks it.
    typeNumber("txtCookFlex", u"7"_s);
    dialogs.answers.enqueue(UserDialogs::Answer::Cancel);
    // One menu file among the dropped files is enough for the drop to be accepted.
    EXPECT_TRUE(drop({notes, lunch}));
    // The editor committed before the prompt; Cancel keeps the library.
    EXPECT_EQ(product(0).cookFlex, 7);
    EXPECT_FALSE(control("nudDecimalInput")->isVisible());
    EXPECT_EQ(window->menuFileName(), QString());

    dialogs.answers.enqueue(UserDialogs::Answer::No);
    EXPECT_TRUE(drop({lunch}));
    EXPECT_EQ(window->menuFileName(), lunch);
    // The [*] is Qt's placeholder for the modified mark, and windowTitle returns it as it stands.
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - lunch.cbr[*]"_s);
    EXPECT_EQ(englishName(0), u"LUNCH"_s);
    EXPECT_THAT(dialogs.messages,
                ElementsAre(questionMessage(u"Save menu file?"_s, u"Save..."_s, UserDialogs::Buttons::YesNoCancel),
                            questionMessage(u"Save menu file?"_s, u"Save..."_s, UserDialogs::Buttons::YesNoCancel)));
}

TEST_F(RecentFilesAndDropTest, ADroppedMenuFileIsAnsweredAsACopyBeforeTheSavePromptShows)
{
    const QString lunch = writeMenu(u"lunch.cbr"_s, u"LUNCH"_s);
    const RecordedMessage prompt =
        questionMessage(u"Save menu file?"_s, u"Save..."_s, UserDialogs::Buttons::YesNoCancel);
    start();
    // A Shift+drag proposes Move, and a source that hears Move deletes the file: even when the user cancels.
    for (const Qt::DropAction proposed : {Qt::CopyAction, Qt::MoveAction}) {
        SCOPED_TRACE(proposed);
        for (const UserDialogs::Answer answer : {UserDialogs::Answer::Cancel, UserDialogs::Answer::No}) {
            // Without the reload the name LUNCH from an earlier round answered No would still be
            // there, and the check after Cancel would fail.
            ZK4Menus_loadDefaultLibrary();
            // Something to lose, so that the prompt is asked.
            product(0).cookTemp = 350;
            dialogs.messages.clear();
            dialogs.answers.enqueue(answer);

            // The source gets its answer when this call returns. The opening, with its prompt, is
            // only posted by then, and the queued answer stays unused until the posted events are
            // sent.
            const DropAnswer dropped = dragAndDrop(window.get(), {QUrl::fromLocalFile(lunch)}, proposed);

            EXPECT_TRUE(dropped.accepted);
            EXPECT_EQ(dropped.action, Qt::CopyAction);
            EXPECT_THAT(dialogs.messages, IsEmpty()) << "the source does not wait for the prompt";
            QCoreApplication::sendPostedEvents();
            EXPECT_THAT(dialogs.messages, ElementsAre(prompt));
            // Compares two truths: after No the name has to be LUNCH, after Cancel it must not be.
            EXPECT_EQ(englishName(0) == u"LUNCH"_s, answer == UserDialogs::Answer::No) << "opened after No only";
            EXPECT_TRUE(QFile::exists(lunch));
        }
    }
}

TEST_F(RecentFilesAndDropTest, FilesOpenedAndSavedComeBackNewestFirstAndAGoneOneIsRefused)
{
    const QString lunch = writeMenu(u"lunch.cbr"_s, u"LUNCH"_s);
    const QString dinner = writeMenu(u"dinner.cbr"_s, u"DINNER"_s);
    start();
    EXPECT_THAT(recentMenu(), ElementsAre(std::pair{u"(none)"_s, false}));

    // Opening asks about saving first, so this answer is used before the file name is.
    dialogs.answers.enqueue(UserDialogs::Answer::No);
    dialogs.openFileAnswers.enqueue(lunch);
    window->findChild<QAction*>(u"msiOpen"_s)->trigger();
    const QString saved = QDir(folder.path()).filePath(u"saved.cbr"_s);
    dialogs.saveFileAnswers.enqueue(saved);
    window->findChild<QAction*>(u"msiSaveAs"_s)->trigger();
    ASSERT_EQ(window->menuFileName(), saved);
    // The saved file comes before the opened one because it was used last. The item with empty
    // text is the separator, which counts as enabled.
    EXPECT_THAT(recentMenu(), ElementsAre(std::pair{u"&1 "_s + saved, true}, std::pair{u"&2 "_s + lunch, true},
                                          std::pair{QString(), true}, std::pair{u"&Clear Recent Files"_s, true}));

    dialogs.answers.enqueue(UserDialogs::Answer::No);
    drop({dinner});
    // Deleting the file does not take it off the list; only choosing it does.
    ASSERT_TRUE(QFile::remove(saved));
    EXPECT_THAT(recentMenu(), ElementsAre(std::pair{u"&1 "_s + dinner, true}, std::pair{u"&2 "_s + saved, true},
                                          std::pair{u"&3 "_s + lunch, true}, std::pair{QString(), true},
                                          std::pair{u"&Clear Recent Files"_s, true}));

    // Gone before the menu showed it: still choosable, so that it can be taken off.
    dialogs.messages.clear();
    chooseRecent(1);
    EXPECT_THAT(dialogs.messages, ElementsAre(plainMessage(u"No such file or directory: "_s + saved +
                                                           u"\nThe file is taken off the Recent Files list."_s)));
    EXPECT_EQ(window->menuFileName(), dinner);

    // The refused file has left the list, so index 1 now means lunch.cbr. Opening that moves it to
    // the front and dinner.cbr to index 1.
    dialogs.messages.clear();
    dialogs.answers.enqueue(UserDialogs::Answer::No);
    chooseRecent(1);
    EXPECT_EQ(window->menuFileName(), lunch);
    EXPECT_EQ(englishName(0), u"LUNCH"_s);

    // Gone between the menu showing it and the choice: the system's message, the file forgotten, nothing else.
    auto* menu = control<QMenu>("msiRecentFiles");
    // The menu is filled while dinner.cbr still exists, and its action is triggered directly
    // below: chooseRecent would fill the menu again after the deletion and so test the earlier
    // case once more.
    emit menu->aboutToShow();
    ASSERT_TRUE(QFile::remove(dinner));
    dialogs.messages.clear();
    menu->actions().at(1)->trigger();
    EXPECT_THAT(dialogs.messages, ElementsAre(plainMessage(u"No such file or directory: "_s + dinner +
                                                           u"\nThe file is taken off the Recent Files list."_s)));
    EXPECT_EQ(window->menuFileName(), lunch);
    EXPECT_EQ(englishName(0), u"LUNCH"_s);
    // dinner.cbr is forgotten as well, and the menu file that was open stays open.
    EXPECT_THAT(RecentFiles().files(), ElementsAre(lunch));
}

TEST_F(RecentFilesAndDropTest, ALongPathIsCutInItsFoldersAndClearEmptiesTheList)
{
    QString deep = folder.path();
    // Each step adds 18 characters, so a folder path of 20 characters reaches 290 after 15 steps.
    while (deep.size() < 290)
        deep += u"/a-folder-of-menus"_s;
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = QDir(deep).filePath(u"weekend-lunch.cbr"_s);
    {
        // Added through an object that is gone before the window starts, so the entry has to come
        // from the stored list.
        RecentFiles recent;
        recent.add(path);
    }
    start();
    auto* menu = control<QMenu>("msiRecentFiles");
    emit menu->aboutToShow();
    const QAction* entry = menu->actions().first();
    // The start of the path and the whole file name survive, and the ellipsis stands for folders
    // between them.
    EXPECT_TRUE(entry->text().startsWith(u"&1 "_s + folder.path().left(5)));
    EXPECT_TRUE(entry->text().endsWith(u"/weekend-lunch.cbr"_s)) << entry->text().toStdString();
    EXPECT_TRUE(entry->text().contains(u'…'));
    // The limit is for the menu as a whole, 80 average characters wide, number and margins
    // included.
    EXPECT_LE(menu->sizeHint().width(), 80 * menu->fontMetrics().averageCharWidth());
    // The tooltip keeps the full path, which the shortened text can no longer tell.
    EXPECT_EQ(entry->toolTip(), path);

    // The action is looked up below the menu, so the menu has to be filled before this.
    menu->findChild<QAction*>(u"msiClearRecentFiles"_s)->trigger();
    EXPECT_THAT(RecentFiles().files(), IsEmpty());
    EXPECT_THAT(recentMenu(), ElementsAre(std::pair{u"(none)"_s, false}));
}

} // namespace
