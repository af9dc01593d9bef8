// A product, its picture and a group edited and saved from the keyboard alone, on the real window: every key goes
// to the widget that has the focus, as a user's keys do.

#include "DefaultImages.h"
#include "MainWindowFixture.h"
#include "MenuFile.h"

#include <QDir>
#include <QListWidget>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;

namespace {

class KeyboardOnlyTest : public MainWindowFixture
{
protected:
    static QString focused()
    {
        const QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* widget = QApplication::focusWidget();
        ASSERT_NE(widget, nullptr) << "no widget has the focus for key " << key;
        QTest::keyClick(widget, Qt::Key(key), modifiers);
    }

    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    // Tab until `name` has the focus; it must come within one round of the window.
    static void tabTo(const char* name)
    {
        for (int i = 0; i < 40 && focused() != QLatin1String(name); ++i)
            press(Qt::Key_Tab);
        ASSERT_EQ(focused(), QLatin1String(name));
    }
};

TEST_F(KeyboardOnlyTest, OpenEditEveryValueAndThePictureNameAGroupAndSaveWithCtrlS)
{
    const QString lunch = QDir(folder.path()).filePath(u"lunch.cbr"_s);
    ASSERT_TRUE(ZK4MenuFile_writeFile(lunch, ZK4Images_defaultProductImages()).ok);
    start();

    dialogs.openFileAnswers.enqueue(lunch);
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(window->windowTitle(), u"ZK4 Tabulo - lunch.cbr[*]"_s);

    // Product 3, two rows down the list.
    tabTo("dgvMenuItems");
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_EQ(productList()->currentRow(), 2);

    // The picture opens the image list, where the arrows choose and Enter takes the picture.
    tabTo("pbProductImage");
    int chosen = -1;
    EXPECT_TRUE(whileModalOpen([] { press(Qt::Key_Return); },
                               [&](QDialog& dialog) {
                                   auto* list = dialog.findChild<QListWidget*>(u"lvImages"_s);
                                   ASSERT_NE(list, nullptr);
                                   ASSERT_TRUE(list->hasFocus());
                                   press(Qt::Key_Home);
                                   for (int i = 0; i < 7; ++i)
                                       press(Qt::Key_Right);
                                   chosen = list->currentRow();
                                   press(Qt::Key_Return);
                                   EXPECT_FALSE(dialog.isVisible());
                               }));
    EXPECT_EQ(chosen, 7);
    EXPECT_EQ(product(2).imageIndex, 7);

    // The name box: Enter is its line break, Tab stores the name.
    tabTo("txtProductName");
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), u"txtNameInput"_s);
    type(u"FISH"_s);
    press(Qt::Key_Return);
    type(u"CAKE"_s);
    press(Qt::Key_Tab);
    EXPECT_EQ(shown("txtProductName"), u"FISH\nCAKE"_s);

    // Enter, Space and F2 open a value's editor; Enter stores the value and gives the focus back to it.
    const struct
    {
        const char* display;
        int openKey;
        QString typed; // digits, or hh:mm:ss for a time
        QString shownAfter;
    } values[] = {
        {"txtCookTemp", Qt::Key_Return, u"345"_s, u"345°F"_s},
        {"txtCookTime", Qt::Key_Space, u"00:04:05"_s, u"04:05"_s},
        {"txtCookFlex", Qt::Key_F2, u"7"_s, u"7"_s},
        {"txtHoldTime", Qt::Key_Return, u"00:10:00"_s, u"10:00"_s},
        {"txtShakeTime1", Qt::Key_Return, u"00:01:00"_s, u"01:00"_s},
        {"txtShakeTime2", Qt::Key_Return, u"00:02:00"_s, u"02:00"_s},
    };
    for (const auto& v : values) {
        tabTo(v.display);
        press(v.openKey);
        ASSERT_NE(focused(), QLatin1String(v.display)) << v.display << ": no editor opened";
        // The time editor opens on its hours and moves on to the next field after two digits.
        type(QString(v.typed).remove(u':'));
        press(Qt::Key_Return);
        EXPECT_EQ(focused(), QLatin1String(v.display));
        EXPECT_EQ(shown(v.display), v.shownAfter) << v.display;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "no refusal";

    // Escape closes an editor with the value it opened with.
    tabTo("txtCookTemp");
    press(Qt::Key_Return);
    type(u"999"_s);
    press(Qt::Key_Escape);
    EXPECT_EQ(focused(), u"txtCookTemp"_s);
    EXPECT_FALSE(control("nudDecimalInput")->isVisible());
    EXPECT_EQ(shown("txtCookTemp"), u"345°F"_s);
    EXPECT_EQ(product(2).cookTemp, 345);

    // A new group, named in its box; Alt+A is Add Group.
    tabTo("lblMenuGroups");
    press(Qt::Key_Return);
    ASSERT_TRUE(control("pnlMenuGroups")->isVisible());
    press(Qt::Key_A, Qt::AltModifier);
    // A button's access key presses it as a click would be seen: after a moment.
    QTRY_COMPARE(int(ZK4Menus_getProductGroups()->groupCount), 4);
    tabTo("txtGroupName");
    type(u"FISH"_s);
    press(Qt::Key_Tab);

    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "Save wrote without a word";
    EXPECT_FALSE(window->isWindowModified());

    ZK4Menus_loadDefaultLibrary();
    QList<QImage> images;
    ASSERT_TRUE(ZK4MenuFile_readFile(lunch, images).ok);
    const Product& saved = product(2);
    EXPECT_EQ(saved.imageIndex, 7);
    EXPECT_STREQ(saved.names[ZK4_KOREAN], "FISH\nCAKE");
    EXPECT_EQ(saved.cookTemp, 345);
    EXPECT_EQ(saved.cookTime, 245);
    EXPECT_EQ(saved.cookFlex, 7);
    EXPECT_EQ(saved.holdTime, 600);
    EXPECT_EQ(saved.shakeTime1, 60);
    EXPECT_EQ(saved.shakeTime2, 120);
    EXPECT_STREQ(ZK4Menus_getProductGroups()->names[ZK4_KOREAN][4], "FISH");
}

} // namespace
