// The product name entry box, driven by real key events on the real box of the main window.

#include "CustomTextBox.h"
#include "MainWindowFixture.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Keys as text: a line feed stands for Enter, U+001B for Escape, U+0008 for Backspace, U+007F for Delete; any
// other character is typed as it is.
void type(QWidget* box, const QString& keys)
{
    // Goes through the string one UTF-16 unit at a time, so a character outside the Basic
    // Multilingual Plane would arrive as two separate key events. ASCII goes through
    // QTest::keyClick, which finds the key from the character; anything from 0x80 up is sent as
    // the event's text under Qt::Key_unknown.
    for (QChar c : keys) {
        if (c == u'\n')
            QTest::keyClick(box, Qt::Key_Return);
        else if (c == u'\x1b')
            QTest::keyClick(box, Qt::Key_Escape);
        else if (c == u'\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else if (c == u'\x7f')
            QTest::keyClick(box, Qt::Key_Delete);
        else if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class NameBoxTest : public MainWindowFixture
{
protected:
    // Starts the window, stores a name of product 1 in a language, and opens the name box on it in that language,
    // caret at the end.
    CustomTextBox* openOn(int language, const QString& stored)
    {
        // start() replaces the window of an earlier call, so a box pointer kept from that call is
        // dead. The library is not reloaded, so the name is overwritten here even when a case
        // wants it empty.
        start();
        setName(0, language, stored);
        control<QComboBox>("cbInputLanguage")->setCurrentIndex(language);
        click("txtProductName");
        CustomTextBox* box = nameBox();
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(box->hasFocus());
        box->moveCursor(QTextCursor::End);
        return box;
    }

    CustomTextBox* nameBox() const { return control<CustomTextBox>("txtNameInput"); }

    static void ctrl(QWidget* box, Qt::Key key) { QTest::keyClick(box, key, Qt::ControlModifier); }

    // Goes through the clipboard and Ctrl+V, so the text meets the box's own paste handling
    // instead of being inserted by a call.
    static void paste(QWidget* box, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        ctrl(box, Qt::Key_V);
    }

    static int caret(const CustomTextBox* box) { return box->textCursor().position(); }
    // Measured on toPlainText(), where a line break is one character, as it is for the caret;
    // text() gives it as CR LF. "AB", break, "CD" ends at 5 here, while text() has 6 characters.
    static int end(const CustomTextBox* box) { return int(box->toPlainText().size()); }

    // Picks a language the way the user does: a click on the box, which takes the focus and opens the list, then
    // Enter on the entry.
    void openLanguageList() { QTest::mouseClick(control("cbInputLanguage"), Qt::LeftButton); }

    // Needs the list to be open already. A failed ASSERT leaves just this helper, and the calling
    // test goes on.
    void chooseLanguage(int language)
    {
        auto* box = control<QComboBox>("cbInputLanguage");
        ASSERT_TRUE(box->view()->isVisible());
        // Moves the highlight in the list without choosing; the Enter that follows makes the
        // choice. The language number doubles as the row.
        box->view()->setCurrentIndex(box->model()->index(language, 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
        EXPECT_FALSE(box->view()->isVisible());
    }

    // A test that has to check the window between the click and the choice calls the two steps
    // itself.
    void pickLanguage(int language)
    {
        openLanguageList();
        chooseLanguage(language);
    }
};

TEST_F(NameBoxTest, TypedKeysAreHeldToTheRules)
{
    struct Case
    {
        const char* what;
        int language;
        QString keys;
        QString shown;
    };
    // Two limits meet in these cases: a line holds 9 characters (6 for Katakana), and the whole
    // name holds 19 with the break counted as two. 9 + 2 + 8 = 19 leaves the second line one short
    // of its own limit, while 8 + 2 + 9 = 19 fills it.
    const Case cases[] = {
        {"a tenth character on the first line, English", ZK4_ENGLISH, u"ABCDEFGHIJ"_s, u"ABCDEFGHI"_s},
        {"a seventh character on the first line, Katakana", ZK4_KATAKANA, u"アイウエオカキ"_s, u"アイウエオカ"_s},
        {"a tenth character on the second line", ZK4_ENGLISH, u"AB\nCDEFGHIJKL"_s, u"AB\r\nCDEFGHIJK"_s},
        {"one Enter adds a line break", ZK4_ENGLISH, u"AB\nCD"_s, u"AB\r\nCD"_s},
        {"a second Enter adds nothing", ZK4_ENGLISH, u"AB\n\nCD"_s, u"AB\r\nCD"_s},
        {"Enter on the second line adds nothing", ZK4_ENGLISH, u"AB\nCD\nEF"_s, u"AB\r\nCDEF"_s},
        {"9, Enter, 8 and no more: 19 with the break counting two", ZK4_ENGLISH, u"ABCDEFGHI\nJKLMNOPQRS"_s,
         u"ABCDEFGHI\r\nJKLMNOPQ"_s},
        {"8, Enter, 9 and no more", ZK4_ENGLISH, u"ABCDEFGH\nIJKLMNOPQR"_s, u"ABCDEFGH\r\nIJKLMNOPQ"_s},
        {"é is dropped", ZK4_ENGLISH, u"AéB"_s, u"AB"_s},
        {"Escape is dropped", ZK4_ENGLISH,
         u"A\x1b"_s
         "B",
         u"AB"_s},
        {"Backspace deletes", ZK4_ENGLISH, u"ABC\b"_s, u"AB"_s},
        {"Korean syllables and Cyrillic are typed", ZK4_KOREAN, u"한글Жж"_s, u"한글Жж"_s},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        CustomTextBox* box = openOn(item.language, QString());
        type(box, item.keys);
        EXPECT_EQ(box->text(), item.shown);
        EXPECT_EQ(caret(box), end(box));
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST_F(NameBoxTest, RefusedKeysNeverReachTheText)
{
    CustomTextBox* box = openOn(ZK4_ENGLISH, u"AB"_s);
    // Comparing the text alone would miss a character that was inserted and then taken out again;
    // the signal count would show both changes.
    QSignalSpy changes(box, &QPlainTextEdit::textChanged);
    type(box, u"é€\x1b"_s);
    // One refused character refuses the whole paste: the A and B around the tab are not inserted
    // either.
    paste(box, u"A\tB"_s);
    paste(box, u"A€"_s);
    EXPECT_EQ(changes.count(), 0) << "dropped before the box, not put back after";
    EXPECT_EQ(box->text(), u"AB"_s);
}

TEST_F(NameBoxTest, TypingStaysWhereTheCaretIsWhenARuleUndoesIt)
{
    CustomTextBox* box = openOn(ZK4_ENGLISH, u"ABCDEFGHI"_s);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Right);
    // X would be the tenth character on the line. Position 2 tells a caret that was put back from
    // one left after the X at 3 or moved to the end at 9.
    type(box, u"X"_s);
    EXPECT_EQ(box->text(), u"ABCDEFGHI"_s);
    EXPECT_EQ(caret(box), 2) << "the caret stays where the refused character was typed";
}

TEST_F(NameBoxTest, PastesAreHeldToTheCharacterSetAndTheRules)
{
    struct Case
    {
        const char* what;
        QString typed;
        QString clipboard;
        QString shown;
    };
    // é turns into e when pasted, though it is dropped when typed, but a € beside it refuses
    // everything. XYZ after ABCDEFG would make 10 on the line, and then none of it stays, not even
    // the two characters that would fit.
    const Case cases[] = {
        {"two lines", QString(), u"AB\nCD"_s, u"AB\r\nCD"_s},
        {"CR LF as one break", QString(), u"AB\r\nCD"_s, u"AB\r\nCD"_s},
        {"a tab pastes nothing", u"XY"_s, u"A\tB"_s, u"XY"_s},
        {"€ pastes nothing", u"XY"_s, u"A€B"_s, u"XY"_s},
        {"é pastes as e", u"XY"_s, u"AéB"_s, u"XYAeB"_s},
        {"é and € paste nothing", u"XY"_s, u"é€"_s, u"XY"_s},
        {"three short lines are undone", u"XY"_s, u"A\nB\nC"_s, u"XY"_s},
        {"a line grown past 9 is undone", u"ABCDEFG"_s, u"XYZ"_s, u"ABCDEFG"_s},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        CustomTextBox* box = openOn(ZK4_ENGLISH, QString());
        type(box, item.typed);
        paste(box, item.clipboard);
        EXPECT_EQ(box->text(), item.shown);
        EXPECT_EQ(caret(box), end(box));
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST_F(NameBoxTest, ThreeLinesPastedAnywhereAreUndoneWithTheCaretAtTheEnd)
{
    CustomTextBox* box = openOn(ZK4_ENGLISH, u"XY"_s);
    QTest::keyClick(box, Qt::Key_Home);
    paste(box, u"A\nB\nC"_s);
    EXPECT_EQ(box->text(), u"XY"_s);
    // Unlike a typed character undone on a full line, which leaves the caret in place, this undo
    // puts it at the end: the paste went in at 0, and 2 is the end of XY.
    EXPECT_EQ(caret(box), 2);
}

TEST_F(NameBoxTest, CuttingTheBreakThatJoinsTooLongALineIsUndone)
{
    CustomTextBox* box = openOn(ZK4_ENGLISH, QString());
    type(box, u"ABCDEF\nGHIJK"_s);
    QTextCursor cursor = box->textCursor();
    // The break takes one position, between 6 and 7, so this selects the break and nothing else.
    cursor.setPosition(6);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    ctrl(box, Qt::Key_X);
    EXPECT_EQ(box->text(), u"ABCDEF\r\nGHIJK"_s) << "the joined line would hold 11";

    // Without KeepAnchor this drops the selection and puts the caret at the start of the second
    // line, where Backspace removes the break.
    cursor.setPosition(7);
    box->setTextCursor(cursor);
    type(box, u"\b"_s);
    EXPECT_EQ(box->text(), u"ABCDEF\r\nGHIJK"_s) << "Backspace joins the lines as well";

    // Relies on the caret being back at 7 after the undone Backspace: the two Deletes then take G
    // and H.
    type(box, u"\x7f\x7f"_s);
    EXPECT_EQ(box->text(), u"ABCDEF\r\nIJK"_s) << "deleting without joining stands";
    box->moveCursor(QTextCursor::Start);
    // Stops just before the break, so Delete pulls up the second line: 6 + 3 = 9 is exactly what a
    // line may hold.
    box->moveCursor(QTextCursor::EndOfLine);
    type(box, u"\x7f"_s);
    EXPECT_EQ(box->text(), u"ABCDEFIJK"_s) << "a join that fits stands";
}

TEST_F(NameBoxTest, CtrlKeysSelectCopyCutPasteAndUndo)
{
    CustomTextBox* box = openOn(ZK4_ENGLISH, QString());
    type(box, u"ABC"_s);
    ctrl(box, Qt::Key_A);
    ctrl(box, Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"ABC"_s);
    ctrl(box, Qt::Key_X);
    EXPECT_EQ(box->text(), QString());
    ctrl(box, Qt::Key_Z);
    EXPECT_EQ(box->text(), u"ABC"_s);
    // Drops any selection the undo left, which the paste would otherwise replace. The clipboard
    // still holds the ABC that was cut.
    box->moveCursor(QTextCursor::End);
    ctrl(box, Qt::Key_V);
    EXPECT_EQ(box->text(), u"ABCABC"_s);
    EXPECT_EQ(box->contextMenuPolicy(), Qt::NoContextMenu) << "no menu pastes past the filter";
}

TEST_F(NameBoxTest, AStoredNameThatBreaksTheRulesOpensUnchanged)
{
    // setName writes to the library directly, past the box's rules, which is how a line of ten
    // gets stored.
    CustomTextBox* box = openOn(ZK4_ENGLISH, u"ABCDEFGHIJ"_s);
    EXPECT_EQ(box->text(), u"ABCDEFGHIJ"_s);
    type(box, u"K"_s);
    EXPECT_EQ(box->text(), u"ABCDEFGHIJ"_s) << "typing on the long line is undone";
    type(box, u"\b"_s);
    EXPECT_EQ(box->text(), u"ABCDEFGHI"_s) << "deleting one of its characters stands";
    // Undo is held to the rules like any other edit: it would bring back the tenth character, so
    // the text stays at 9.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), u"ABCDEFGHI"_s) << "undoing the mend would break the rule again";
    type(box, u"K"_s);
    EXPECT_EQ(box->text(), u"ABCDEFGHI"_s) << "and from then on the line holds 9";
    leaveEditor();
    EXPECT_EQ(Utility_convertUtf8ToUnicode(product(0).names[ZK4_ENGLISH], ZK4_PRODUCT_NAME_SIZE), u"ABCDEFGHI"_s);
}

TEST_F(NameBoxTest, AStoredNameOfThreeLinesOpensUnchangedAndCommitsUnchanged)
{
    CustomTextBox* box = openOn(ZK4_ENGLISH, u"A\nB\nC"_s);
    EXPECT_EQ(box->text(), u"A\r\nB\r\nC"_s);
    // Home goes to the start of the caret's line, here the third, so X would give A, B, XC. Those
    // lines are short; it is their number that gets the key undone.
    QTest::keyClick(box, Qt::Key_Home);
    type(box, u"X"_s);
    EXPECT_EQ(box->text(), u"A\r\nB\r\nC"_s);
    EXPECT_EQ(caret(box), end(box));
    leaveEditor();
    EXPECT_EQ(Utility_convertUtf8ToUnicode(product(0).names[ZK4_ENGLISH], ZK4_PRODUCT_NAME_SIZE), u"A\nB\nC"_s);
}

TEST_F(NameBoxTest, LeavingTheBoxWithoutAChangeKeepsTheStoredBytes)
{
    // Twenty bytes 0xFF, from a file written elsewhere, show as twenty U+FFFD; converting those back would give
    // 60 bytes that the field cannot hold.
    start();
    const QByteArray stored(20, '\xFF');
    std::memcpy(product(0).names[ZK4_KOREAN], stored.constData(), std::size_t(stored.size()));
    // The bytes were written to the library without the window knowing; leaving the row and coming
    // back makes it load product 1 again.
    clickRow(1);
    clickRow(0);
    // Taken after the row changes and over the whole field, so the final comparison covers just
    // the opening and leaving of the editor.
    const QByteArray before(product(0).names[ZK4_KOREAN], ZK4_PRODUCT_NAME_SIZE);

    click("txtProductName");
    EXPECT_EQ(nameBox()->szGetText(), QString(20, QChar::ReplacementCharacter));
    leaveEditor();

    EXPECT_EQ(QByteArray(product(0).names[ZK4_KOREAN], ZK4_PRODUCT_NAME_SIZE), before);
}

TEST_F(NameBoxTest, PickingTheLanguageAlreadyShownReloadsNothing)
{
    start();
    // Written straight to the library, so the window still shows the old name. A reload would
    // bring up NEW, so the stale label proves that none took place.
    setName(0, ZK4_KOREAN, u"NEW"_s);
    pickLanguage(ZK4_KOREAN);
    EXPECT_NE(shown("txtProductName"), u"NEW"_s);
    EXPECT_EQ(window->currentInputLanguage(), ZK4_KOREAN);

    // Going to another language and back does reload.
    pickLanguage(ZK4_ENGLISH);
    pickLanguage(ZK4_KOREAN);
    EXPECT_EQ(shown("txtProductName"), u"NEW"_s);
}

TEST_F(NameBoxTest, SwitchingTheLanguageWithTheBoxOpenCommitsInTheOldLanguage)
{
    CustomTextBox* box = openOn(ZK4_KOREAN, QString());
    // Stored so that a commit under the wrong language would show: the typed text would replace
    // CHIPS.
    setName(0, ZK4_ENGLISH, u"CHIPS"_s);
    type(box, u"감자"_s);
    openLanguageList();
    EXPECT_FALSE(box->isVisible()) << "the click on the language box commits before any choice";
    EXPECT_EQ(Utility_convertUtf8ToUnicode(product(0).names[ZK4_KOREAN], ZK4_PRODUCT_NAME_SIZE), u"감자"_s);
    chooseLanguage(ZK4_ENGLISH);

    EXPECT_EQ(Utility_convertUtf8ToUnicode(product(0).names[ZK4_ENGLISH], ZK4_PRODUCT_NAME_SIZE), u"CHIPS"_s);
    EXPECT_EQ(window->currentInputLanguage(), ZK4_ENGLISH);
    EXPECT_EQ(shown("txtProductName"), u"CHIPS"_s);
    EXPECT_EQ(productList()->item(0, 1)->text(), u"CHIPS"_s);
}

TEST_F(NameBoxTest, AChoiceMadeWithoutTheFocusStillCommitsInTheOldLanguage)
{
    CustomTextBox* box = openOn(ZK4_KOREAN, QString());
    type(box, u"ABC"_s);
    // Set on the combo box directly, without a click that would take the focus from the name box
    // first. The commit has to come from the language change itself and still go to Korean.
    control<QComboBox>("cbInputLanguage")->setCurrentIndex(ZK4_ENGLISH);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(Utility_convertUtf8ToUnicode(product(0).names[ZK4_KOREAN], ZK4_PRODUCT_NAME_SIZE), u"ABC"_s);
}

} // namespace
