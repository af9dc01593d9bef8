/*
 * Checks a text box that keeps its text in two forms: the stored one with LF line breaks and its
 * own one with CR LF. The length limit works on the box's own form, so a line break uses up two
 * places. Tests of typing and pasting share a fixture whose start() must come first, since it
 * makes the box, shows it and gives it the focus that key input needs. Text then arrives as key
 * events or through the application's clipboard, and the tests compare the box's own form.
 */
#include "CustomTextBox.h"

#include "QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(CustomTextBoxTest, HoldsLineBreaksAsCrLfAndGivesThemBackAsLf)
{
    struct Case
    {
        QString stored;
        QString own;
        // Counted in the stored form: "A\nB\nC" gives 5, though the box's own text has 7
        // characters.
        int length;
    };
    const Case cases[] = {
        {QString(), QString(), 0},           {u"ABC"_s, u"ABC"_s, 3},
        {u"AB\nCD"_s, u"AB\r\nCD"_s, 5},     {u"AB\n"_s, u"AB\r\n"_s, 3},
        {u"A\nB\nC"_s, u"A\r\nB\r\nC"_s, 5},
    };
    // One box serves all the cases, so each vSetText must also replace what the case before left.
    CustomTextBox box(CustomTextBox::Lines::Multi);
    for (const Case& item : cases) {
        box.vSetText(item.stored);
        EXPECT_EQ(box.text(), item.own) << item.stored.toStdString();
        EXPECT_EQ(CustomTextBox::boxForm(item.stored), item.own);
        EXPECT_EQ(box.szGetText(), item.stored);
        EXPECT_EQ(box.nGetTextLength(), item.length);
    }
}

class TypedTextBoxTest : public ::testing::Test
{
protected:
    // Returns void because ASSERT_TRUE can only be used in such a function.
    void start(CustomTextBox::Lines lines, int maxLength)
    {
        box = std::make_unique<CustomTextBox>(lines);
        box->setMaxLength(maxLength);
        box->show();
        QApplication::setActiveWindow(box.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
        box->setFocus();
    }

    // Calls the box's paste directly; the tests of the keys send Ctrl+V or Shift+Insert instead.
    void paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        box->paste();
    }

    // Null until start() has run.
    std::unique_ptr<CustomTextBox> box;
};

TEST_F(TypedTextBoxTest, TypingStopsAtTheLimitWhereALineBreakCountsTwo)
{
    start(CustomTextBox::Lines::Multi, 19);
    QTest::keyClicks(box.get(), u"ABCDEFGHI"_s);
    QTest::keyClick(box.get(), Qt::Key_Return);
    QTest::keyClicks(box.get(), u"JKLMNOPQRS"_s);

    // 9 letters, 2 for the line break and 8 more letters make 19, so the R and S typed last are
    // refused.
    EXPECT_EQ(box->text(), u"ABCDEFGHI\r\nJKLMNOPQ"_s);
    QTest::keyClick(box.get(), Qt::Key_Return);
    EXPECT_EQ(box->text().size(), 19) << "no room for a line break either";

    // With all 19 characters selected the box is full, yet the key must be taken because it frees
    // their room first.
    box->selectAll();
    QTest::keyClicks(box.get(), u"Z"_s);
    EXPECT_EQ(box->text(), u"Z"_s) << "typing over a selection replaces it";
}

TEST_F(TypedTextBoxTest, PasteIsCutToTheRoomLeft)
{
    start(CustomTextBox::Lines::Multi, 19);
    QTest::keyClicks(box.get(), u"ABCDEFGHIJKLMNOP"_s);
    // 16 letters leave 3 places: the line break takes 2 and X the last, so Y and Z are cut off.
    paste(u"\nXYZ"_s);
    EXPECT_EQ(box->text(), u"ABCDEFGHIJKLMNOP\r\nX"_s);

    box->vSetText(u"ABCDEFGHIJKLMNOPQR"_s);
    // The paste has to land at the end, wherever vSetText leaves the cursor.
    box->moveCursor(QTextCursor::End);
    // 18 letters leave one place, too few for the pair. The paste ends there, so X is dropped too,
    // although it would fit by itself.
    paste(u"\nX"_s);
    EXPECT_EQ(box->text(), u"ABCDEFGHIJKLMNOPQR"_s) << "a line break is never split from its pair";
}

TEST_F(TypedTextBoxTest, TextSetByTheProgramIsNotHeldToTheLimit)
{
    start(CustomTextBox::Lines::Multi, 5);
    box->vSetText(u"ABCDEFGH"_s);
    EXPECT_EQ(box->text(), u"ABCDEFGH"_s);
}

TEST_F(TypedTextBoxTest, SingleLineTakesNoLineBreak)
{
    start(CustomTextBox::Lines::Single, 9);
    QTest::keyClicks(box.get(), u"AB"_s);
    QTest::keyClick(box.get(), Qt::Key_Return);
    // After "AB" the limit of 9 still has room for 7, so "EF" is lost to the line break and not to
    // the length.
    paste(u"CD\nEF"_s);
    EXPECT_EQ(box->text(), u"ABCD"_s);
}

TEST_F(TypedTextBoxTest, TheFiveCtrlKeysAreTheBoxsOwnAndTypeNothing)
{
    start(CustomTextBox::Lines::Multi, 19);
    QTest::keyClicks(box.get(), u"ABC"_s);
    QTest::keyClick(box.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->textCursor().selectedText(), u"ABC"_s);

    // Emptied first, so the "ABC" found next can only come from Ctrl+C.
    QApplication::clipboard()->clear();
    QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u"ABC"_s);
    EXPECT_EQ(box->text(), u"ABC"_s);

    QTest::keyClick(box.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString());
    // The cut left "ABC" on the clipboard; pasting it twice shows that the second paste adds to
    // the first.
    QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), u"ABCABC"_s);

    QTest::keyClick(box.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString());
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), u"ABCABC"_s) << "Ctrl+Z undoes the cut";
}

TEST_F(TypedTextBoxTest, ThePasteFilterHoldsEveryPasteAndMayPasteAnotherText)
{
    start(CustomTextBox::Lines::Multi, 19);
    // The filter's result is what gets pasted, and an empty one pastes nothing: text with a tab is
    // refused, "AE" becomes "E", the rest passes as it is.
    box->setPasteFilter([](const QString& text) {
        if (text.contains(u'\t'))
            return QString();
        return text == u"AE"_s ? u"E"_s : text;
    });
    QApplication::clipboard()->setText(u"A\tB"_s);
    QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    // Shift+Insert is Qt's other paste key and must not get round the filter.
    QTest::keyClick(box.get(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(box->text(), QString());

    QApplication::clipboard()->setText(u"AB"_s);
    QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), u"AB"_s);
    QApplication::clipboard()->setText(u"AE"_s);
    QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    // "E" is added to the "AB" already there; without the filter it would be "ABAE".
    EXPECT_EQ(box->text(), u"ABE"_s);
    // The context menu and a drop would be further ways to bring text in, so both are off.
    EXPECT_EQ(box->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(box->acceptDrops());
}

TEST(CustomTextBoxTest, SettingTheTextItHoldsIsNoChange)
{
    CustomTextBox box(CustomTextBox::Lines::Multi);
    box.vSetText(u"AB\nCD"_s);
    int changes = 0;
    // Connected after the first text is set, so that change is not counted.
    QObject::connect(&box, &QPlainTextEdit::textChanged, [&changes] { ++changes; });
    box.setOwnText(u"AB\r\nCD"_s);
    EXPECT_EQ(changes, 0);
    box.setOwnText(u"AB\r\nCDE"_s);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.szGetText(), u"AB\nCDE"_s);
}

} // namespace
