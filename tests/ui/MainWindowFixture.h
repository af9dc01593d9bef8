#pragma once

// A real main window over the working library, with scripted dialogs and its own folder to look for
// DefaultMenu.cbr in, driven by clicks and keys on its controls.

#include "FakeUserDialogs.h"
#include "Library.h"
#include "NameField.h"
#include "QtPrinters.h"
#include "UserInput.h"
#include "frmMain.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// What happens to the window's activation when a dialog closes.
enum class AfterModal
{
    // A window manager gives it back to the window that had it.
    Reactivate,
    // Nothing gives it back (no window manager, some compositors): the window stays inactive.
    StayInactive,
};

// Runs `act` on the modal dialog that `open` brings up, once it is shown and active. `open` returns when
// the dialog has ended; a dialog that `act` leaves open is rejected, so a test can never hang on it.
// False when no dialog came up.
inline bool whileModalOpen(const std::function<void()>& open, const std::function<void(QDialog&)>& act = {},
                           AfterModal after = AfterModal::Reactivate)
{
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        QApplication::setActiveWindow(dialog);
        seen = QTest::qWaitForWindowActive(dialog);
        if (act)
            act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    // The window manager gives the activation back when a dialog closes; the offscreen platform does not.
    QWidget* active = QApplication::activeWindow();
    poll.start(10);
    open();
    if (after == AfterModal::Reactivate && active)
        QApplication::setActiveWindow(active);
    else if (after == AfterModal::StayInactive)
        QApplication::setActiveWindow(nullptr);
    return seen;
}

class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZK4Menus_loadDefaultLibrary();
        ASSERT_TRUE(folder.isValid());
    }

    void TearDown() override { window.reset(); }

    // Builds the window, shows it and makes it active, without which no focus moves and nothing commits.
    frmMain& start()
    {
        window = std::make_unique<frmMain>(dialogs, QStringList{folder.path()});
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    template <typename T = QWidget> T* control(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString shown(const char* display) const { return control<QLabel>(display)->text(); }

    QTableWidget* productList() const { return control<QTableWidget>("dgvMenuItems"); }

    void click(const char* name, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(control(name), button); }

    void clickRow(int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTableWidget* list = productList();
        list->scrollToItem(list->item(row, 1));
        QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(list->item(row, 1)).center());
    }

    // Opens the number editor on a display and types digits over its whole text.
    void typeNumber(const char* display, const QString& digits)
    {
        click(display);
        QTest::keyClicks(control("nudDecimalInput"), digits);
    }

    // Opens the time editor on a display and types "hh:mm:ss" field by field.
    void typeTime(const char* display, const QString& time)
    {
        click(display);
        auto* editor = control<QDateTimeEdit>("dtpTimeInput");
        const QDateTimeEdit::Section sections[] = {QDateTimeEdit::HourSection, QDateTimeEdit::MinuteSection,
                                                   QDateTimeEdit::SecondSection};
        for (int i = 0; i < 3; ++i) {
            editor->setSelectedSection(sections[i]);
            QTest::keyClicks(editor, time.mid(i * 3, 2));
        }
    }

    // Moves the focus on with Tab, the way the user leaves an editor by keyboard.
    void leaveEditor() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    static Product& product(int slot) { return ZK4Menus_getProductsMenu()->products[slot]; }

    static void setName(int slot, int language, const QString& name)
    {
        Utility_copyNameZeroFill(product(slot).names[language], ZK4_PRODUCT_NAME_SIZE,
                                 Utility_convertUnicodeToUtf8(name));
    }

    FakeUserDialogs dialogs;
    QTemporaryDir folder;
    std::unique_ptr<frmMain> window;
};
