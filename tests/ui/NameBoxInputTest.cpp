// What reaches the two name boxes other than as a typed Latin-1 key: characters outside the Basic Multilingual
// Plane, and the commits of an input method (how Korean and Japanese are typed). Both go through the same
// character test and input limit as typed keys.

#include "CustomTextBox.h"
#include "MainWindowFixture.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::IsEmpty;

namespace {

class NameBoxInputTest : public MainWindowFixture
{
protected:
    // The product name box, open on product 1 in a language, emptied.
    CustomTextBox* productBox(int language)
    {
        start();
        control<QComboBox>("cbInputLanguage")->setCurrentIndex(language);
        click("txtProductName");
        return emptied(control<CustomTextBox>("txtNameInput"));
    }

    // The group name box of group 1 in a language, emptied.
    CustomTextBox* groupBox(int language)
    {
        start();
        click("lblMenuGroups");
        control<QComboBox>("cbGroupLanguage")->setCurrentIndex(language);
        auto* box = control<CustomTextBox>("txtGroupName");
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        return emptied(box);
    }

    static CustomTextBox* emptied(CustomTextBox* box)
    {
        EXPECT_TRUE(box->hasFocus());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        return box;
    }

    // One key whose text is a whole character, as X11 delivers an emoji: both surrogates in one event.
    static void typeKey(QWidget* box, const QString& character)
    {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, character, Qt::NoModifier);
    }

    static void preedit(QWidget* box, const QString& text)
    {
        QInputMethodEvent event(text, {});
        QApplication::sendEvent(box, &event);
    }

    static void commit(QWidget* box, const QString& text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(box, &event);
    }
};

TEST_F(NameBoxInputTest, BothBoxesTestKeysAndInputMethodCommitsAsWholeCharacters)
{
    for (bool group : {false, true}) {
        SCOPED_TRACE(group ? "group name box" : "product name box");
        CustomTextBox* box = group ? groupBox(ZK4_ENGLISH) : productBox(ZK4_ENGLISH);
        typeKey(box, u"A"_s);
        typeKey(box, u"\U0001F600"_s);
        typeKey(box, u"B"_s);
        commit(box, u"Caf"_s);
        commit(box, u"é"_s);
        commit(box, u"Café"_s);
        commit(box, u"\U0001F600"_s);
        EXPECT_EQ(box->szGetText(), u"ABCaf"_s);
    }
}

TEST_F(NameBoxInputTest, AnInputMethodCommitStopsAtTheGroupBoxsLimit)
{
    CustomTextBox* box = groupBox(ZK4_KOREAN);
    const QString seventeen = u"가나다라마바사아자차카타파하가나다"_s;
    commit(box, seventeen);
    EXPECT_EQ(box->szGetText(), seventeen.left(10));
    commit(box, u"라"_s);
    EXPECT_EQ(box->szGetText(), seventeen.left(10)) << "a full box takes no further commit";
}

TEST_F(NameBoxInputTest, AnInputMethodCommitBeyondTheProductBoxsLineIsUndone)
{
    CustomTextBox* box = productBox(ZK4_KOREAN);
    commit(box, u"가나다라마바사아자"_s);
    EXPECT_EQ(box->szGetText(), u"가나다라마바사아자"_s);
    commit(box, u"차"_s);
    EXPECT_EQ(box->szGetText(), u"가나다라마바사아자"_s) << "a tenth character on the line is undone";
}

TEST_F(NameBoxInputTest, PreeditTextIsShownButOnlyTheCommitIsStored)
{
    CustomTextBox* box = groupBox(ZK4_KOREAN);
    preedit(box, u"ㅎ"_s);
    preedit(box, u"하"_s);
    EXPECT_EQ(box->szGetText(), QString()) << "pre-edit text is not yet the box's text";
    commit(box, u"한"_s);
    preedit(box, u"ㄱ"_s);
    commit(box, u"글"_s);
    QTest::keyClick(box, Qt::Key_Return);

    EXPECT_THAT(dialogs.messages, IsEmpty());
    EXPECT_EQ(Utility_convertUtf8ToUnicode(ZK4Menus_getProductGroups()->names[ZK4_KOREAN][1], ZK4_GROUP_NAME_SIZE),
              u"한글"_s);
}

} // namespace
