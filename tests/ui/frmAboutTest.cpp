/*
 * Checks the About dialog as a user meets it: its texts and layout, and what Escape, Return and
 * the close box do to it. The fixture gives every test a new dialog, already shown and active when
 * the body runs. Child widgets are looked up by object name, so renaming one in the dialog breaks
 * these tests.
 */
#include "frmAbout.h"

#include "QtPrinters.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AboutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        about.show();
        QApplication::setActiveWindow(&about);
        // A fatal failure in SetUp makes googletest skip the test body, so no keys go to a window
        // that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    }

    // Null when no child has both this name and type T, so callers assert the pointer before using
    // it.
    template <typename T> T* control(const char* name) { return about.findChild<T*>(QString::fromLatin1(name)); }

    frmAbout about;
};

TEST_F(AboutTest, ShowsTheProductLineTheVersionTheLicencesAndTheCredits)
{
    EXPECT_EQ(about.windowTitle(), u"About ZK4 Tabulo"_s);
    EXPECT_EQ(about.width(), 288);
    auto* product = control<QLabel>("lblProductName");
    auto* version = control<QLabel>("lblVersion");
    ASSERT_NE(product, nullptr);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(product->text(), u"Corvane ZK4 Tabulo"_s);
    EXPECT_EQ(version->text(), u"Version 04.00.012"_s);
    EXPECT_DOUBLE_EQ(product->font().pointSizeF(), 15.75);
    EXPECT_DOUBLE_EQ(version->font().pointSizeF(), 9.75);
    auto* ok = control<QPushButton>("btnAccept");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), u"OK"_s);
    EXPECT_EQ(ok->size(), QSize(94, 28));
    // Centres are whole numbers: the 288-wide dialog has 143, which the 94-wide button matches
    // only with its left edge at 97, as (97 + 190) / 2 gives 143.
    EXPECT_EQ(ok->geometry().center().x(), about.rect().center().x());
    EXPECT_TRUE(ok->isDefault());

    auto* license = control<QLabel>("lblLicense");
    ASSERT_NE(license, nullptr);
    for (const char* part : {"MIT License", "SIL Open Font License", "Noto Color Emoji", "Qt 6"})
        EXPECT_TRUE(license->text().contains(QLatin1String(part))) << part;
    // Stacked without overlapping, the button below every text.
    EXPECT_LE(product->geometry().bottom(), version->geometry().top());
    EXPECT_LE(version->geometry().bottom(), license->geometry().top());
    EXPECT_LE(license->geometry().bottom(), ok->geometry().top());
    EXPECT_GE(license->height(), license->heightForWidth(license->width()));
}

TEST_F(AboutTest, EscapeClosesIt)
{
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Rejected);
}

TEST_F(AboutTest, EnterPressesOk)
{
    // The key goes to the dialog, not to the button, so Accepted shows that Return reaches the
    // default button.
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(AboutTest, CloseBoxClosesIt)
{
    EXPECT_TRUE(about.close());
    EXPECT_FALSE(about.isVisible());
}

} // namespace
