// A seeded random run of thousands of user actions on the real main window, with every question answered at
// random. After each action the editing state must still agree with itself; at the end the library must
// survive a save and a read unchanged.
#include "MainWindowFixture.h"
#include "MenuFile.h"

#include <QBuffer>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <cstring>

namespace {

// Answers every question with one of its own buttons, chosen at random, and records it like the fake does.
class RandomDialogs : public FakeUserDialogs
{
public:
    // Keeps a reference, not a copy, so the answers and the actions draw from one sequence and a
    // seed fixes both.
    explicit RandomDialogs(QRandomGenerator& random) : random(random) {}

    Answer message(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons) override
    {
        // Called for its record only: its return value is dropped and the answer is drawn below
        // from the buttons the question offers. A question with only Ok draws no number.
        FakeUserDialogs::message(parent, text, caption, icon, buttons);
        switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return random.bounded(2) ? Answer::Yes : Answer::No;
        case Buttons::YesNoCancel:
            return std::array{Answer::Yes, Answer::No, Answer::Cancel}[random.bounded(3)];
        }
        // Reached only if buttons holds a value outside the three cases, so that each path returns
        // an answer.
        return Answer::Ok;
    }

    // bounded(3) gives 0, 1 or 2. The 0 returns a null string, as Qt's own file dialogs do when
    // they are cancelled; the other two return savePath.
    QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& defaultSuffix) override
    {
        FakeUserDialogs::saveFile(parent, title, filter, defaultSuffix);
        return random.bounded(3) ? savePath : QString();
    }

    // Offers the same path as saveFile, so an open reads back what the run itself saved. Before
    // the first save that file may not exist yet.
    QString openFile(QWidget* parent, const QString& title, const QString& filter) override
    {
        FakeUserDialogs::openFile(parent, title, filter);
        return random.bounded(3) ? savePath : QString();
    }

    QRandomGenerator& random;
    QString savePath;
};

class SoakTest : public ::testing::Test
{
protected:
    static constexpr int actionCount = 3000;

    // ZK4_SOAK_SEED runs another sequence, to reproduce or to search further.
    static quint32 seed()
    {
        // toUInt sets given to false when the variable is unset, not a decimal number or too large
        // for 32 bits; the fixed seed is used then, so a plain run repeats the same actions.
        bool given = false;
        const quint32 fromEnvironment = qEnvironmentVariable("ZK4_SOAK_SEED").toUInt(&given);
        return given ? fromEnvironment : 20261220;
    }

    // Must stay declared before dialogs, which binds a reference to it: members are constructed in
    // the order of declaration.
    QRandomGenerator random{seed()};
    // What the run did lately, for the message of a failed check.
    QStringList history;
    RandomDialogs dialogs{random};
    QTemporaryDir folder;
    // Declared after dialogs and folder, so that it is destroyed before them.
    std::unique_ptr<frmMain> window;
    // Set at the first switch to the groups view and not cleared again. From then on
    // checkInvariants also holds the group count to its limit.
    bool groupsViewShown = false;

    template <typename T = QWidget> T* control(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    int pick(int bound) { return random.bounded(bound); }

    // N is deduced from the list, so pick gives 0 to N - 1. A braced list is a temporary array
    // that lives until the end of the calling expression; callers must use or copy the element at
    // once and not keep the reference.
    template <typename T, std::size_t N> const T& oneOf(const T (&choices)[N]) { return choices[pick(int(N))]; }

    // Keeps the last 12 notes; a thirteenth drops the oldest.
    void note(const QString& what)
    {
        history.append(what);
        if (history.size() > 12)
            history.removeFirst();
    }

    // A null, hidden or disabled widget is passed over without a note, so an action may name a
    // control that the current view does not offer.
    void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
    {
        if (widget && widget->isVisible() && widget->isEnabled()) {
            note(QStringLiteral("click %1").arg(widget->objectName()));
            QTest::mouseClick(widget, button);
        }
    }

    void clickRow(QTableWidget* grid, Qt::MouseButton button = Qt::LeftButton)
    {
        if (!grid->isVisible() || grid->rowCount() == 0)
            return;
        const int row = pick(grid->rowCount());
        const int column = pick(grid->columnCount());
        // visualRect below is in viewport coordinates, so a row scrolled out of view would give a
        // point outside the viewport and the click would miss it.
        grid->scrollToItem(grid->item(row, 0));
        note(QStringLiteral("click %1 row %2 column %3 button %4")
                 .arg(grid->objectName())
                 .arg(row)
                 .arg(column)
                 .arg(int(button)));
        QTest::mouseClick(grid->viewport(), button, {}, grid->visualRect(grid->model()->index(row, column)).center());
    }

    void typeInto(QWidget* focused)
    {
        // Mixes characters of one, two and three UTF-8 bytes with blanks and a tab. Twelve Hangul
        // syllables take 36 bytes, so a text of few characters can still be long once it is stored
        // as UTF-8.
        static const char16_t characters[] = {u'A',      u'z',      u'7',      u' ',  u'-',     u'\u00E9',
                                              u'\u0416', u'\uAC00', u'\u30A2', u'\t', u'\u3000'};
        QString text;
        const int length = 1 + pick(12);
        for (int i = 0; i < length; ++i)
            text += QChar(oneOf(characters));
        note(QStringLiteral("type \"%1\" into %2").arg(text, focused->objectName()));
        typeText(focused, text);
        // One time in four Return follows the text; otherwise the editor is left as it is for a
        // later action to meet.
        if (pick(4) == 0)
            QTest::keyClick(focused, Qt::Key_Return);
    }

    void typeDigits(QWidget* focused)
    {
        // In a time editor the digits go to the selected section, so one is picked first. Other
        // widgets make the cast null and take the digits where their caret is.
        if (auto* time = qobject_cast<QDateTimeEdit*>(focused))
            time->setSelectedSection(
                oneOf({QDateTimeEdit::HourSection, QDateTimeEdit::MinuteSection, QDateTimeEdit::SecondSection}));
        // 0 to 699, without leading zeros: one to three digits, many of them beyond the 59 of a
        // minute or second.
        const QString digits = QString::number(pick(700));
        note(QStringLiteral("type %1 into %2").arg(digits, focused->objectName()));
        QTest::keyClicks(focused, digits);
    }

    void chooseLanguage(const char* box)
    {
        auto* languages = control<QComboBox>(box);
        if (!languages->isVisible())
            return;
        // A person's click gives the box the focus before the choice changes, which commits an open editor.
        const int language = pick(languages->count());
        note(QStringLiteral("choose language %1 in %2").arg(language).arg(languages->objectName()));
        languages->setFocus(Qt::MouseFocusReason);
        languages->setCurrentIndex(language);
    }

    void choosePicture()
    {
        QWidget* picture = control("pbProductImage");
        if (!picture->isVisible())
            return;
        // Both choices are drawn before the click, because the dialog runs its own event loop
        // while the second callback works on it. Half the time the row is selected but the dialog
        // is not accepted, which also exercises a dropped choice.
        const bool chooses = pick(2);
        const int entry = pick(int(window->productImages().size()));
        whileModalOpen([&] { click(picture); },
                       [&](QDialog& dialog) {
                           dialog.findChild<QListWidget*>("lvImages")->setCurrentRow(entry);
                           if (chooses)
                               dialog.accept();
                       });
    }

    // A command is reached through its menu, whose opening takes the focus and so commits an open editor.
    void menuCommand(const char* name)
    {
        note(QStringLiteral("menu %1").arg(QLatin1String(name)));
        auto* file = control<QMenu>("msiFile");
        // popup returns at once, where exec would wait for the user. The menu is hidden again and
        // the action triggered directly.
        file->popup(window->mapToGlobal(QPoint(10, 24)));
        file->hide();
        control<QAction>(name)->trigger();
    }

    // Follows a right click, which may have opened no menu. Triggering an action from code does
    // not close its menu, so it is hidden in both cases; a popup left open would catch the mouse
    // input of later actions.
    void closeContextMenu()
    {
        auto* menu = control<QMenu>("menuDeleteProduct");
        if (!menu || !menu->isVisible())
            return;
        if (pick(2))
            menu->actions().first()->trigger();
        menu->hide();
    }

    void act()
    {
        // Null when no widget has the focus; the cases that send keys to it test for that and then
        // do nothing.
        QWidget* focused = QApplication::focusWidget();
        // Enter or Space on the picture opens the image list, a modal dialog this run does not drive; keys go
        // elsewhere while it has the focus.
        if (focused && focused->objectName() == u"pbProductImage")
            focused = nullptr;
        // The number of case labels is the weight of an action: clicking a product field has three
        // of 24, choosing a picture one. Over 3000 steps each number comes up about 125 times,
        // though a step whose target is hidden changes nothing.
        switch (pick(24)) {
        case 0:
        case 1:
        case 2:
            click(control(oneOf({"txtProductName", "txtCookTemp", "txtCookTime", "txtCookFlex", "txtHoldTime",
                                 "txtShakeTime1", "txtShakeTime2"})));
            break;
        case 3:
        case 4:
            if (focused)
                typeDigits(focused);
            break;
        case 5:
        case 6:
            if (focused)
                typeInto(focused);
            break;
        case 7:
            if (focused) {
                const Qt::Key key = oneOf({Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Escape});
                note(QStringLiteral("key %1 on %2").arg(int(key), 0, 16).arg(focused->objectName()));
                QTest::keyClick(focused, key);
            }
            break;
        case 8:
        case 9:
            clickRow(control<QTableWidget>("dgvMenuItems"));
            break;
        case 10:
            clickRow(control<QTableWidget>("dgvMenuItems"), Qt::RightButton);
            closeContextMenu();
            break;
        case 11:
            click(control(oneOf({"rbProductEnabled", "rbProductDisabled", "rbAIFEnabled", "rbAIFDisabled"})));
            break;
        case 12:
            chooseLanguage(oneOf({"cbInputLanguage", "cbGroupLanguage"}));
            break;
        case 13:
            if (control("pnlMenuProducts")->isVisible()) {
                click(control("lblMenuGroups"));
                groupsViewShown = true;
            } else {
                click(control("lblMenuProducts"));
            }
            break;
        case 14:
        case 15:
            click(control(oneOf({"btnAddGroup", "btnDeleteGroup", "rbGroupEnabled", "rbGroupDisabled"})));
            break;
        case 16:
            clickRow(control<QTableWidget>("dgvMenuGroups"));
            break;
        case 17:
            clickRow(control<QTableWidget>("dgvMenuGroupProducts"));
            break;
        case 18:
            click(control("txtGroupName"));
            if (control("txtGroupName")->hasFocus())
                typeInto(control("txtGroupName"));
            break;
        case 19:
            choosePicture();
            break;
        case 20:
            if (focused) {
                note(QStringLiteral("Delete on %1").arg(focused->objectName()));
                QTest::keyClick(focused, Qt::Key_Delete);
            }
            break;
        case 21:
            menuCommand(oneOf({"msiSave", "msiSaveAs"}));
            break;
        case 22:
            menuCommand(oneOf({"msiNew", "msiOpen"}));
            break;
        default:
            // Checked before the call, since click passes over a hidden button and no dialog would
            // open for whileModalOpen to work with.
            if (control("btnImageList")->isVisible())
                whileModalOpen([&] { click(control("btnImageList")); });
            break;
        }
    }

    // A failed ASSERT leaves only this function, so the caller has to test HasFatalFailure. The
    // trace adds the step number and the recent actions to the message of a failure.
    void checkInvariants(int step) const
    {
        SCOPED_TRACE(
            QStringLiteral("step %1 after:\n  %2").arg(step).arg(history.join(QStringLiteral("\n  "))).toStdString());
        const auto* list = control<QTableWidget>("dgvMenuItems");
        const QModelIndexList selected = list->selectionModel()->selectedRows();
        // Exactly one product row is selected, and it is the product the window edits.
        ASSERT_EQ(selected.size(), 1);
        ASSERT_EQ(selected.first().row(), window->currentProduct());

        QStringList editorsOpen;
        for (const char* editor : {"txtNameInput", "nudDecimalInput", "dtpTimeInput"})
            if (control(editor)->isVisible())
                editorsOpen.append(QLatin1String(editor));
        // The name, number and time editors exclude one another: at most one is visible.
        ASSERT_LE(editorsOpen.size(), 1) << editorsOpen.join(' ').toStdString();

        const ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
        // Counting starts at slot 1, so slot 0 may be on beside the one group allowed here.
        int groupsOn = 0;
        for (int slot = 1; slot < ZK4_GROUP_SLOTS; ++slot)
            groupsOn += groups.groupOn[slot] == 1 ? 1 : 0;
        ASSERT_LE(groupsOn, 1);
        if (groupsViewShown) {
            ASSERT_LE(groups.groupCount, ZK4_MAX_USER_GROUPS);
        }

        const Product& current = ZK4Menus_getProductsMenu()->products[window->currentProduct()];
        // The index must be below the number of pictures: with 13 of them, 12 is the highest.
        ASSERT_LT(current.imageIndex, window->productImages().size());
        ASSERT_LE(window->productImages().size(), ZK4_MAX_IMAGES);
    }
};

TEST_F(SoakTest, ThousandsOfRandomActionsKeepTheEditorConsistent)
{
    ASSERT_TRUE(folder.isValid());
    dialogs.savePath = folder.filePath("soak.cbr");
    // The working records are reached through global functions, so they are reset before the
    // window is made; what an earlier test left in them would change the run.
    ZK4Menus_loadDefaultLibrary();
    window = std::make_unique<frmMain>(dialogs, QStringList{folder.path()});
    window->show();
    QApplication::setActiveWindow(window.get());
    // Without an active window no widget has the keyboard focus, and the typing actions would do
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    for (int step = 0; step < actionCount; ++step) {
        act();
        checkInvariants(step);
        // Stops at the first broken rule, while the history still ends with the action that broke
        // it.
        if (HasFatalFailure())
            return;
    }

    // Whatever the run left, a save and a read give back the same records and pictures.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    ASSERT_TRUE(ZK4MenuFile_write(file, window->productImages()).ok);
    // Copies, not pointers: the read below fills these same records, and the comparison needs
    // their values from before it.
    const ProductLibrary library = *ZK4Menus_getProductsMenu();
    const ProductGroups_Tag groups = *ZK4Menus_getProductGroups();
    file.close();
    // Reopening puts the position back to the start of the buffer.
    file.open(QIODevice::ReadOnly);
    QList<QImage> images;
    ASSERT_TRUE(ZK4MenuFile_read(file, images).ok);
    // Compares every byte of the record, including what follows the end of a name.
    EXPECT_EQ(std::memcmp(&library, ZK4Menus_getProductsMenu(), sizeof library), 0);
    EXPECT_EQ(std::memcmp(&groups, ZK4Menus_getProductGroups(), sizeof groups), 0);
    EXPECT_EQ(images.size(), window->productImages().size());
    window.reset();
}

} // namespace
