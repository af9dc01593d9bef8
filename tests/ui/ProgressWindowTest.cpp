// The progress window of the running program: nothing at once, the window with Cancel once the task has gone on
// for a while (half a second), and Cancel reaching the task.
#include "QtUserDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QProgressDialog* shownProgressWindow(const QWidget& parent)
{
    for (auto* dialog : parent.findChildren<QProgressDialog*>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

TEST(ProgressWindowTest, ShowsAfterHalfASecondAndCancelReachesTheTask)
{
    QWidget parent;
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QtUserDialogs dialogs;
    bool canceled = false;
    const std::unique_ptr<UserProgress> progress =
        dialogs.progress(&parent, QStringLiteral("Adding pictures..."), 40, [&canceled] { canceled = true; });

    progress->setValue(1);
    QApplication::processEvents();
    EXPECT_EQ(shownProgressWindow(parent), nullptr) << "a short task shows nothing";

    QElapsedTimer waited;
    waited.start();
    while (!shownProgressWindow(parent) && waited.elapsed() < 5000)
        QTest::qWait(20);
    QProgressDialog* window = shownProgressWindow(parent);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->labelText(), QStringLiteral("Adding pictures..."));
    EXPECT_EQ(window->maximum(), 40);

    auto* cancel = window->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(canceled);
}

} // namespace
