// The note at a name box that says why it refused a key, an input method's commit or a paste, gone at the next key.
#include "CustomTextBox.h"
#include "MainWindowFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QTableWidget>
#include <cstring>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Serves both as the index into a record's names and as the entry of the language box, so the two
// have to keep the same order.
constexpr int german = 5;

class RefusalHintTest : public MainWindowFixture
{
protected:
    // The name is emptied before the click because the box opens on the stored one. Language 0 is
    // chosen first so that this is the name the box edits.
    CustomTextBox* openNameBox()
    {
        start();
        control<QComboBox>("cbInputLanguage")->setCurrentIndex(0);
        setName(0, 0, QString());
        click("txtProductName");
        return control<CustomTextBox>("txtNameInput");
    }

    // The note the window shows for a refusal, as the user reads it.
    QString hint() const
    {
        // Each view's name box has a note of its own.
        QStringList shown;
        // Every note of the window is looked through and the hidden ones are skipped, so the
        // result does not depend on which view is open.
        for (const QLabel* note : window->findChildren<QLabel*>(u"refusalHint"_s)) {
            if (note->isVisible())
                shown.append(note->text());
        }
        EXPECT_LE(shown.size(), 1) << "one note at a time";
        // Gives a null string when no note shows, so comparing with QString() means that there is
        // none.
        return shown.value(0);
    }

    static void paste(CustomTextBox* box, const QString& text)
    {
        // The text goes through the clipboard and Ctrl+V, so it takes the box's own way for a
        // paste. What the clipboard held before is lost.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(RefusalHintTest, CremePastedIntoAnEmptyEnglishNameBecomesCremeAndTheHintSaysSo)
{
    CustomTextBox* box = openNameBox();
    // A pasted accented letter is replaced by its plain one and the paste goes in, whereas the
    // table below has the same kind of letter refused when typed.
    paste(box, u"Crème"_s);
    EXPECT_EQ(box->szGetText(), u"Creme"_s);
    EXPECT_EQ(hint(), u"Pasted as “Creme”: è cannot be shown by the controller"_s);
    typeText(box, u"S"_s);
    EXPECT_EQ(hint(), QString()) << "gone at the next key";
    EXPECT_EQ(box->szGetText(), u"CremeS"_s);
}

TEST_F(RefusalHintTest, EachRefusalOfTheProductNameBoxSaysWhy)
{
    struct Case
    {
        QString typed;
        QString refused; // typed after `typed`, or a paste when it starts with "paste:"
        QString hint;
    };
    // The last case stays within the line limit: its second line would grow from 8 to 9
    // characters, but the total from 17 to 18. The tab is named by its code because it would be
    // invisible in the note.
    const Case cases[] = {
        {u"AB"_s, u"é"_s, u"é cannot be shown by the controller"_s},
        {u"ABCDEFGHI"_s, u"J"_s, u"at most 9 characters on a line"_s},
        {u"AB\rCD"_s, u"\r"_s, u"a name has at most two lines"_s},
        {u"AB"_s, u"paste:A\tB"_s, u"U+0009 cannot be shown by the controller"_s},
        {u"AB"_s, u"paste:X\nY\nZ"_s, u"a name has at most two lines"_s},
        {u"ABCDEFGHI\rABCDEFGH"_s, u"A"_s, u"at most 17 characters on two lines"_s},
    };
    CustomTextBox* box = openNameBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint.toStdString());
        // The box stays open for all cases, so the text of the case before has to be cleared
        // first.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        for (QChar ch : c.typed) {
            if (ch == u'\r')
                QTest::keyClick(box, Qt::Key_Return);
            else
                typeText(box, QString(ch));
        }
        // Read from the box and not taken from the case, because text() gives a line break as
        // \r\n.
        const QString before = box->text();
        if (c.refused.startsWith(u"paste:"_s))
            paste(box, c.refused.mid(6));
        else if (c.refused == u"\r"_s)
            QTest::keyClick(box, Qt::Key_Return);
        else
            typeText(box, c.refused);
        EXPECT_EQ(box->text(), before);
        EXPECT_EQ(hint(), c.hint);
    }
}

TEST_F(RefusalHintTest, AnInputMethodCommitAndTheGroupNameBoxSayWhyToo)
{
    start();
    click("lblMenuGroups");
    auto* box = control<CustomTextBox>("txtGroupName");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    // Korean is the language at start.
    QInputMethodEvent commit;
    // The commit is refused as a whole: the A, which is fine by itself, does not get in either.
    // The note shows the emoji as one character although it takes two UTF-16 units.
    commit.setCommitString(u"A😀"_s);
    QApplication::sendEvent(box, &commit);
    EXPECT_EQ(box->szGetText(), QString());
    EXPECT_EQ(hint(), u"😀 cannot be shown by the controller"_s);

    // Ten letters fill the box and the first of them clears the note; the eleventh is refused.
    typeText(box, u"ABCDEFGHIJ"_s);
    EXPECT_EQ(hint(), QString());
    typeText(box, u"K"_s);
    EXPECT_EQ(box->szGetText(), u"ABCDEFGHIJ"_s);
    EXPECT_EQ(hint(), u"at most 10 characters"_s);
}

TEST_F(RefusalHintTest, OpeningABoxOnAStoredNameItsRulesWouldRefuseShowsNoNoteUntilAKeyIsRefused)
{
    // The built-in German name of product 1 has ten characters on its first line, one more than may be typed;
    // twenty bytes 0xFF, from a file written elsewhere, show as twenty U+FFFD.
    start();
    const QByteArray unreadable(20, '\xFF');
    std::memcpy(product(1).names[german], unreadable.constData(), std::size_t(unreadable.size()));
    char* groupName = ZK4Menus_getProductGroups()->names[german][2];
    // Fills the field to its last byte, so no zero ends the name and readers have to stop at the
    // field's size.
    std::memset(groupName, '\xFF', ZK4_GROUP_NAME_SIZE);
    control<QComboBox>("cbInputLanguage")->setCurrentIndex(german);

    const auto openProduct = [this](int row) {
        clickRow(row);
        click("txtProductName");
        return control<CustomTextBox>("txtNameInput");
    };
    // The open functions run in the loop below, each on the window as the case before left it. The
    // group case comes last because it leaves the products view.
    struct Case
    {
        const char* what;
        std::function<CustomTextBox*()> open;
        QString stored;
    };
    const Case cases[] = {
        {"built-in product name", [&] { return openProduct(0); }, u"Kartoffel-\nstaebchen"_s},
        {"product name of 0xFF bytes", [&] { return openProduct(1); }, QString(20, QChar::ReplacementCharacter)},
        {"group name of 0xFF bytes",
         [&] {
             click("lblMenuGroups");
             auto* groups = control<QTableWidget>("dgvMenuGroups");
             // Row 1 of the grid is entry 2 of the group names, the one overwritten above.
             QTest::mouseClick(groups->viewport(), Qt::LeftButton, {},
                               groups->visualItemRect(groups->item(1, 1)).center());
             auto* box = control<CustomTextBox>("txtGroupName");
             QTest::mouseClick(box->viewport(), Qt::LeftButton);
             return box;
         },
         Utility_convertUtf8ToUnicode(groupName, ZK4_GROUP_NAME_SIZE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomTextBox* box = c.open();
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(box->szGetText(), c.stored);
        EXPECT_EQ(hint(), QString());
        // A product name opens fully selected. End drops the selection, so the refused key is an
        // insertion at the end and not a replacement of the whole name.
        QTest::keyClick(box, Qt::Key_End);
        typeText(box, u"\u2603"_s);
        EXPECT_EQ(box->szGetText(), c.stored);
        EXPECT_EQ(hint(), u"\u2603 cannot be shown by the controller"_s);
    }
}

} // namespace
