// File → Export Names… and Import Names… in the real window: the table holds what an open editor was about to
// commit, an import with a refused name shows the refused cells and changes nothing, an accepted one is shown and
// is one step of the undo history.
#include "Csv.h"
#include "MainWindowFixture.h"
#include "QtUserDialogs.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Tables travel through files in the fixture's temporary folder, and the file dialogs take their
// answers from queues that a test fills before it runs the action.
class NamesTableTest : public MainWindowFixture
{
protected:
    // Triggers the action without opening its menu, so nothing that waits for a menu's aboutToShow
    // has run.
    void run(const char* action) { control<QAction>(action)->trigger(); }
    QString path(const QString& name) const { return folder.filePath(name); }

    QByteArray exported()
    {
        // Has to be queued first, because the file dialog is asked while the action runs. If the
        // file cannot be opened afterwards, the result is an empty table.
        dialogs.saveFileAnswers.enqueue(path(u"names.csv"_s));
        run("msiExportNames");
        QFile file(path(u"names.csv"_s));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void importTable(const QByteArray& table)
    {
        QFile file(path(u"import.csv"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(table);
        // Closing writes out the buffered bytes before the window reads the file.
        file.close();
        dialogs.openFileAnswers.enqueue(path(u"import.csv"_s));
        run("msiImportNames");
    }

    static QString name(int slot, int language)
    {
        return Utility_convertUtf8ToUnicode(product(slot).names[language], ZK4_PRODUCT_NAME_SIZE);
    }

    // A name changed in German, a Korean name added, and a French name with a letter the controller cannot show.
    static QByteArray translated(const QByteArray& table, const char* french)
    {
        // replace() leaves the table as it is when the pattern is absent, so these edits depend on
        // the exact names in the default library and on how the export quotes them. `french` is
        // put between quotes unescaped, so it must hold no double quote.
        QByteArray edited = table;
        edited.replace("\"Kartoffel-\nstaebchen\"", "\"Pommes\r\nFrites\"");
        // Seven commas after the number lead to the seventh language column, Korean.
        edited.replace("product,14,,,,,,,,", "product,14,,,,,,,\xEA\xB0\x90\xEC\x9E\x90,");
        // French and French Canadian hold the same name here. Matching both cells together lets
        // the edit change just the first.
        edited.replace("\"Pilons de\nPoulet\",\"Pilons de\nPoulet\"",
                       QByteArray("\"") + french + "\",\"Pilons de\nPoulet\"");
        return edited;
    }
};

TEST_F(NamesTableTest, TheItemsStandBetweenSaveAsAndExit)
{
    start();
    QStringList texts;
    for (const QAction* action : control<QMenu>("msiFile")->actions())
        texts << (action->isSeparator() ? u"-"_s : action->text());
    // indexOf gives -1 when the item is absent, and the slice below would then start in the wrong
    // place; the ASSERT ends the test before that.
    const qsizetype saveAs = texts.indexOf(u"Save &As"_s);
    ASSERT_GE(saveAs, 0);
    EXPECT_EQ(texts.mid(saveAs, 4), (QStringList{u"Save &As"_s, u"-"_s, u"Export Na&mes…"_s, u"&Import Names…"_s}));
    EXPECT_EQ(texts.last(), u"&Exit"_s);
}

TEST_F(NamesTableTest, ExportCommitsTheOpenNameEditorFirst)
{
    start();
    click("txtProductName");
    typeText(control("txtNameInput"), u"Wings"_s);
    const CsvReadResult table = ZK4Csv_read(exported());
    ASSERT_TRUE(table.ok);
    // Record 0 is the header, so record 1 is product 1. The kind and number columns come first,
    // which puts language n in cell n + 2.
    EXPECT_EQ(table.records[1].cells[2 + ZK4_KOREAN], u"Wings"_s);
    EXPECT_EQ(name(0, ZK4_KOREAN), u"Wings"_s);
    EXPECT_EQ(dialogs.fileFilters.last(), u"CSV Files (*.csv *.CSV);;All Files (*)"_s);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(NamesTableTest, AnImportWithARefusedNameShowsItAndChangesNothing)
{
    start();
    const QByteArray table = exported();
    // Two of the three edits are acceptable, so the whole library is compared byte by byte: an
    // import that applied those two and skipped the third would differ.
    const QByteArray before =
        QByteArray(reinterpret_cast<const char*>(ZK4Menus_getProductsMenu()), sizeof(ProductLibrary));

    importTable(translated(table, "Pilons de\nPoul\xC3\xA9"));
    ASSERT_EQ(dialogs.reports.size(), 1);
    EXPECT_EQ(dialogs.reports[0].caption, u"Import Names"_s);
    EXPECT_EQ(dialogs.reports[0].text, u"Nothing was imported: the names below were refused. Correct them in "_s +
                                           path(u"import.csv"_s) + u" and import it again."_s);
    // Rows count table records, not lines of text, since a quoted name can hold a line break: the
    // header is row 1, product 1 is row 2 and product 2 is row 3.
    EXPECT_EQ(dialogs.reports[0].lines, QStringList{u"row 3, French: é cannot be shown by the controller"_s});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(ZK4Menus_getProductsMenu()), sizeof(ProductLibrary)), before);
}

TEST_F(NamesTableTest, AnAcceptedImportIsShownAndUndoneAsOneStep)
{
    start();
    importTable(translated(exported(), "Pilons de\nPoulets"));
    EXPECT_TRUE(dialogs.reports.isEmpty());
    EXPECT_EQ(dialogs.messages,
              QList{questionMessage(u"3 names changed."_s, u"Import Names"_s, UserDialogs::Buttons::Ok)});
    // The cell in the file had CR LF; the library stores a bare line feed.
    EXPECT_EQ(name(0, ZK4_GERMAN), u"Pommes\nFrites"_s);
    EXPECT_EQ(name(13, ZK4_KOREAN), u"감자"_s);
    EXPECT_EQ(name(1, 1), u"Pilons de\nPoulets"_s);
    // The list shows the current language, Korean.
    EXPECT_EQ(productList()->item(13, 1)->text(), u"감자"_s);

    auto* edit = control<QMenu>("msiEdit");
    // run() opens no menu, so the signal that an opening Edit menu would send is sent by hand
    // before the item's text is read.
    emit edit->aboutToShow();
    EXPECT_EQ(control<QAction>("msiUndo")->text(), u"&Undo Import Names"_s);
    run("msiUndo");
    EXPECT_EQ(name(0, ZK4_GERMAN), u"Kartoffel-\nstaebchen"_s);
    EXPECT_EQ(name(13, ZK4_KOREAN), QString());
    EXPECT_EQ(productList()->item(13, 1)->text(), QString());
}

TEST_F(NamesTableTest, FilesThatCannotBeReadOrWrittenAreToldWithTheirCause)
{
    start();
    importTable("kind,number,English\n");
    // The folder "missing" is not created, so no file can be opened for writing in it.
    dialogs.saveFileAnswers.enqueue(path(u"missing/names.csv"_s));
    run("msiExportNames");
    dialogs.openFileAnswers.enqueue(path(u"absent.csv"_s));
    run("msiImportNames");
    // The messages stand in the order of the three actions. The first names column 4 because the
    // imported header ends after kind, number and English.
    EXPECT_EQ(dialogs.messages,
              (QList{plainMessage(path(u"import.csv"_s) +
                                  u": The first row must name the columns kind, number, English, French, "
                                  u"FrenchCanadian, Spanish, Portuguese, German, Korean, Russian, Italian, Katakana; "
                                  u"column 4, \"French\", is missing."_s),
                     plainMessage(u"No such file or directory: "_s + path(u"missing/names.csv"_s)),
                     plainMessage(u"No such file or directory: "_s + path(u"absent.csv"_s))}));
    EXPECT_TRUE(dialogs.reports.isEmpty());
}

TEST_F(NamesTableTest, CancellingTheFileDialogDoesNothing)
{
    start();
    // No answer is queued for either file dialog, which stands for Cancel.
    run("msiExportNames");
    run("msiImportNames");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.reports.isEmpty());
    EXPECT_FALSE(QFile::exists(path(u"names.csv"_s)));
}

// The window the running program shows: every line readable and copyable, closed by Enter on its OK button.
TEST(NamesReportWindow, ShowsEveryLineAndClosesWithEnter)
{
    // The real dialogs, not the scripted ones of the fixture, so a window does come up.
    QtUserDialogs dialogs;
    QStringList lines;
    for (int row = 2; row < 402; ++row)
        lines << u"row %1, German: at most 9 characters on a line"_s.arg(row);
    QString shownText;
    QString title;
    bool closedByEnter = false;
    // report() returns once the window has ended, so title and text are copied out while it is
    // still open.
    EXPECT_TRUE(whileModalOpen([&] { dialogs.report(nullptr, u"Nothing was imported."_s, lines, u"Import Names"_s); },
                               [&](QDialog& dialog) {
                                   title = dialog.windowTitle();
                                   shownText = dialog.findChild<QPlainTextEdit*>(u"txtReportLines"_s)->toPlainText();
                                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                   // Has to be read inside this function: whileModalOpen rejects a
                                   // dialog that is still open afterwards, and the window would
                                   // then be closed whether or not Enter worked.
                                   closedByEnter = !dialog.isVisible();
                               }));
    EXPECT_EQ(title, u"Import Names"_s);
    EXPECT_EQ(shownText, lines.join(u'\n'));
    EXPECT_TRUE(closedByEnter);
}

} // namespace
