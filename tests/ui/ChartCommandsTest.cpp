// File → "Export Chart…" and "Print…" on the real window: the PDF that comes out is read back with poppler.

#include "MainWindowFixture.h"
#include "Poppler.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ChartCommandsTest : public MainWindowFixture
{
protected:
    // Made anew for each test and deleted with its contents afterwards, so listing it shows only
    // what that test wrote.
    QTemporaryDir out;

    QAction* fileItem(const char* name) const { return control<QAction>(name); }
    // trigger() runs the directly connected handlers before it returns, so answers for the dialogs
    // have to be queued first and results can be checked right after.
    void exportChart() { fileItem("msiExportChart")->trigger(); }
    void print() { fileItem("msiPrint")->trigger(); }
};

TEST_F(ChartCommandsTest, TheItemsStandBeforeExitAndEveryAccessKeyOfTheFileMenuIsItsOwn)
{
    start();
    QStringList texts;
    QList<QChar> keys;
    for (const QAction* action : control<QMenu>("msiFile")->actions()) {
        if (action->isSeparator())
            continue;
        texts << action->text();
        const qsizetype amp = action->text().indexOf(u'&');
        // Without an ampersand, amp + 1 would be 0 and the first letter would pass for an access
        // key.
        ASSERT_GE(amp, 0) << action->text().toStdString();
        const QChar key = action->text().at(amp + 1).toLower();
        EXPECT_FALSE(keys.contains(key)) << action->text().toStdString();
        keys << key;
    }
    EXPECT_EQ(texts.mid(texts.indexOf(u"Export &Chart…"_s)),
              (QStringList{u"Export &Chart…"_s, u"&Print…"_s, u"&Exit"_s}));
    EXPECT_GT(texts.indexOf(u"Export &Chart…"_s), texts.indexOf(u"Save &As"_s));
}

TEST_F(ChartCommandsTest, ExportCommitsTheOpenEditorAndWritesTheChartInTheInputLanguage)
{
    start();
    // No step here closes the editor before the export, so 350 in both the product and the PDF
    // shows that the pending entry was taken over first.
    typeNumber("txtCookTemp", u"350"_s);
    dialogs.saveFileAnswers.enqueue(out.filePath(u"wall"_s));

    exportChart();

    EXPECT_EQ(product(0).cookTemp, 350);
    EXPECT_THAT(dialogs.fileFilters, ElementsAre(u"PDF Files (*.pdf *.PDF)"_s));
    EXPECT_THAT(dialogs.messages, IsEmpty());
    const QString pdf = out.filePath(u"wall.pdf"_s);
    ASSERT_TRUE(QFile::exists(pdf)) << "\".pdf\" is added to a name without one";
    EXPECT_EQ(pdfInfo(pdf, u"Pages"_s), u"1"_s);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(u"350°F"_s));
    EXPECT_TRUE(text.contains(u"감자튀김"_s)) << "the editor starts in Korean";
    EXPECT_TRUE(text.contains(u"ZK4 Tabulo"_s)) << "a library without a file is titled with the program";
}

TEST_F(ChartCommandsTest, ANameWithItsOwnSuffixIsKeptAndCancellingWritesNothing)
{
    start();
    // The suffix is matched without regard to case, or the file would be called wall.PDF.pdf.
    dialogs.saveFileAnswers.enqueue(out.filePath(u"wall.PDF"_s));
    exportChart();
    exportChart(); // cancelled: the queue is empty
    EXPECT_THAT(QDir(out.path()).entryList(QDir::Files), ElementsAre(u"wall.PDF"_s));
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(ChartCommandsTest, AFailedExportSaysWhy)
{
    start();
    // The name already ends in .pdf, so it stays as given and the missing folder makes the write
    // fail.
    const QString missing = out.filePath(u"no such folder/chart.pdf"_s);
    dialogs.saveFileAnswers.enqueue(missing);
    exportChart();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains(u"No such file or directory"_s))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].caption.isEmpty());
}

TEST_F(ChartCommandsTest, PrintSendsTheSamePageToThePrinterChosenInTheDialog)
{
    start();
    // Chosen before printing, because the page takes its product names from the input language;
    // captions such as Cook Time stay English.
    control<QComboBox>("cbInputLanguage")->setCurrentIndex(9);
    const QString pdf = out.filePath(u"printed.pdf"_s);
    // The answer is a file path, so the page goes into a PDF that can be read back instead of to a
    // device.
    dialogs.printAnswers.enqueue(pdf);

    print();

    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_EQ(pdfInfo(pdf, u"Pages"_s), u"1"_s);
    EXPECT_TRUE(pdfInfo(pdf, u"Page size"_s).endsWith(u"(A4)"_s)) << pdfInfo(pdf, u"Page size"_s).toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(u"フライド"_s));
    EXPECT_TRUE(text.contains(u"Cook Time"_s));
}

TEST_F(ChartCommandsTest, CancellingThePrintDialogPrintsNothing)
{
    start();
    // With no print answer queued the dialog counts as cancelled; it is still shown once and
    // leaves no message.
    print();
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

} // namespace
