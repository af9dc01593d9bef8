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

class ProgressWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }

    // The window once it shows, waiting five seconds at most.
    QProgressDialog* waitForWindow() const
    {
        QElapsedTimer waited;
        waited.start();
        while (!shownProgressWindow(parent) && waited.elapsed() < 5000)
            QTest::qWait(20);
        return shownProgressWindow(parent);
    }

    QWidget parent;
    QtUserDialogs dialogs;
};

TEST_F(ProgressWindowTest, ShowsAfterHalfASecondAndCancelReachesTheTask)
{
    bool canceled = false;
    const std::unique_ptr<UserProgress> progress =
        dialogs.progress(&parent, QStringLiteral("Adding pictures..."), 40, [&canceled] { canceled = true; });

    progress->setValue(1);
    QApplication::processEvents();
    EXPECT_EQ(shownProgressWindow(parent), nullptr) << "a short task shows nothing";

    QProgressDialog* window = waitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->labelText(), QStringLiteral("Adding pictures..."));
    EXPECT_EQ(window->maximum(), 40);

    auto* cancel = window->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(canceled);
}

TEST_F(ProgressWindowTest, ATaskThatEndsBeforeTheDelayNeverShowsItEvenWhenItsFirstStepsAreSlow)
{
    {
        const std::unique_ptr<UserProgress> progress =
            dialogs.progress(&parent, QStringLiteral("Adding pictures..."), 40, [] {});
        // One picture in a tenth of a second looks like four seconds for forty.
        QTest::qWait(100);
        progress->setValue(1);
        QApplication::processEvents();
        EXPECT_EQ(shownProgressWindow(parent), nullptr);
        QTest::qWait(100);
        progress->setValue(40);
        QApplication::processEvents();
        EXPECT_EQ(shownProgressWindow(parent), nullptr);
    }
    EXPECT_TRUE(parent.findChildren<QProgressDialog*>().isEmpty());
}

TEST_F(ProgressWindowTest, ShownAfterTheDelayWithTheCountReached)
{
    const std::unique_ptr<UserProgress> progress =
        dialogs.progress(&parent, QStringLiteral("Adding pictures..."), 40, [] {});
    progress->setValue(3);
    QElapsedTimer waited;
    waited.start();
    QProgressDialog* window = waitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_GE(waited.elapsed(), 400);
    EXPECT_EQ(window->value(), 3);
}

} // namespace
