// The real dialogs behind the dialogs interface, driven as a user would.

#include "QtUserDialogs.h"

#include "MainWindowFixture.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// A name without an extension gets the suffix (menu becomes menu.cbr), while one that has an
// extension keeps it, even a foreign one such as menu.old.
TEST(QtUserDialogsTest, TheSaveDialogAddsTheDefaultSuffixToANameWithoutExtension)
{
    const struct
    {
        QString typed;
        QString saved;
    } cases[] = {
        {u"menu"_s, u"menu.cbr"_s},
        {u"menu.cbr"_s, u"menu.cbr"_s},
        {u"menu.old"_s, u"menu.old"_s},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtUserDialogs dialogs;
    for (const auto& c : cases) {
        QString chosen;
        // The first callback blocks until the dialog closes, and the second drives the dialog
        // meanwhile, so the chosen path can be read only after this call.
        const bool shown = whileModalOpen(
            [&] { chosen = dialogs.saveFile(nullptr, QString(), u"ZK4 CBR Files (*.cbr *.CBR)"_s, u"cbr"_s); },
            [&](QDialog& dialog) {
                auto& files = static_cast<QFileDialog&>(dialog);
                // The typed names are relative and resolve against this folder.
                files.setDirectory(folder.path());
                // The object name Qt gives the line edit of its own file dialog; a native dialog
                // has no such child.
                auto* name = files.findChild<QLineEdit*>(u"fileNameEdit"_s);
                ASSERT_NE(name, nullptr);
                name->setText(c.typed);
                QTest::keyClick(name, Qt::Key_Return);
            });
        EXPECT_TRUE(shown);
        EXPECT_EQ(chosen, QDir(folder.path()).filePath(c.saved)) << c.typed.toStdString();
    }
}

TEST(QtUserDialogsTest, AMessageWithoutCaptionIsTitledWithTheProgramsName)
{
    const struct
    {
        QString caption;
        QString title;
    } cases[] = {
        {QString(), u"ZK4 Tabulo"_s},
        {u"Warning"_s, u"Warning"_s},
        {u"Save..."_s, u"Save..."_s},
    };
    QtUserDialogs dialogs;
    for (const auto& c : cases) {
        QString title;
        // The title is taken from the window handle while the box is open, as that is the title
        // passed to the window system.
        EXPECT_TRUE(whileModalOpen(
            [&] {
                dialogs.message(nullptr, u"Group name is duplicated!"_s, c.caption, UserDialogs::Icon::None,
                                UserDialogs::Buttons::Ok);
            },
            [&](QDialog& box) { title = box.windowHandle()->title(); }));
        EXPECT_EQ(title, c.title) << c.caption.toStdString();
    }
}

} // namespace
