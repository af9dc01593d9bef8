/*
 * Checks what the main window shows and holds right after it starts, depending on the default menu
 * file in the test's folder: absent, valid or damaged. The tests share the global working records
 * with the window, so each one sets up the records and the file before it calls start() and then
 * compares the controls, the dialogs' messages and the records. Writing a menu file saves the
 * current working records, which is how a test gives the file values that differ from the built-in
 * ones.
 */
#include "Crc16.h"
#include "DefaultImages.h"
#include "MainWindowFixture.h"
#include "MenuFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <cstring>
#include <functional>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class StartupTest : public MainWindowFixture
{
protected:
    // A test must write this file before start() for the window to find it.
    QString defaultMenuPath() const { return QDir(folder.path()).filePath(u"DefaultMenu.cbr"_s); }
};

TEST_F(StartupTest, WithoutDefaultMenuShowsTheBuiltInLibrary)
{
    start();

    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - [*]"_s);
    EXPECT_EQ(shown("version100000ToolStripMenuItem"), u"Version 04.00.012"_s);
    EXPECT_EQ(window->productImages().size(), 13);
    EXPECT_EQ(window->currentProduct(), 0);
    EXPECT_EQ(window->currentInputLanguage(), 6);
    EXPECT_EQ(window->menuFileName(), QString());
    EXPECT_EQ(control<QComboBox>("cbInputLanguage")->currentText(), u"Korean"_s);
    EXPECT_TRUE(control("pnlMenuProducts")->isVisible());
    EXPECT_FALSE(control("pnlMenuGroups")->isVisible());
    EXPECT_THAT(dialogs.messages, IsEmpty());

    QTableWidget* list = productList();
    ASSERT_EQ(list->rowCount(), 40);
    // The first column counts from 1: row 0 shows 1 and row 39 shows 40.
    for (int row = 0; row < 40; ++row)
        EXPECT_EQ(list->item(row, 0)->text(), QString::number(row + 1));
    EXPECT_THAT(list->selectionModel()->selectedRows(), ElementsAre(list->model()->index(0, 0)));
    // Language 6 is the Korean that the combo box shows. The tool tip and the name display are
    // both held to the full stored name.
    const QString korean = Utility_convertUtf8ToUnicode(product(0).names[6], ZK4_PRODUCT_NAME_SIZE);
    EXPECT_FALSE(korean.isEmpty());
    EXPECT_EQ(list->item(0, 1)->toolTip(), korean);
    EXPECT_EQ(shown("txtProductName"), korean);

    EXPECT_EQ(shown("txtCookTemp"), u"335°F"_s);
    EXPECT_EQ(shown("txtCookTime"), u"03:10"_s);
    EXPECT_EQ(shown("txtCookFlex"), u"4"_s);
    EXPECT_EQ(shown("txtHoldTime"), u"07:00"_s);
    EXPECT_EQ(shown("txtShakeTime1"), u"00:30"_s);
    EXPECT_EQ(shown("txtShakeTime2"), u"00:00"_s);
    EXPECT_TRUE(control<QRadioButton>("rbProductEnabled")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("rbAIFEnabled")->isChecked());
    EXPECT_FALSE(control<QLabel>("pbProductImage")->pixmap().isNull());
    EXPECT_EQ(window->findChild<QTableWidget*>(u"dgvMenuGroupProducts"_s), nullptr)
        << "the groups view makes its controls when first shown";
}

TEST_F(StartupTest, ReadsDefaultMenuButOpensNoFileOfTheUsers)
{
    // Changed in the working records, written to the file, then undone by loading the built-in
    // library, so 350 and FISH can only reach the window through the file.
    product(0).cookTemp = 350;
    setName(0, 6, u"FISH"_s);
    // Five pictures instead of the built-in 13 show that the pictures come from the file too.
    ASSERT_TRUE(ZK4MenuFile_writeFile(defaultMenuPath(), ZK4Images_defaultProductImages().mid(0, 5)).ok);
    ZK4Menus_loadDefaultLibrary();

    start();

    EXPECT_EQ(shown("txtCookTemp"), u"350°F"_s);
    EXPECT_EQ(shown("txtProductName"), u"FISH"_s);
    EXPECT_EQ(productList()->item(0, 1)->text(), u"FISH"_s);
    EXPECT_EQ(window->productImages().size(), 5);
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - [*]"_s);
    // The default menu does not count as an opened file: neither the title nor the file name
    // mentions it.
    EXPECT_EQ(window->menuFileName(), QString());
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

// A damaged DefaultMenu.cbr is told, then the built-in library takes the place of whatever the read left.
TEST_F(StartupTest, ADamagedDefaultMenuIsToldAndTheBuiltInLibraryLoads)
{
    ZK4Menus_loadDefaultLibrary();
    // QByteArray copies the bytes, so this stays the built-in library while the cases below change
    // the records.
    const QByteArray builtIn(reinterpret_cast<const char*>(ZK4Menus_getProductsMenu()), sizeof(ProductLibrary));
    struct Case
    {
        QString message;
        std::function<void(QFile&)> damage;
    };
    const Case cases[] = {
        {u"File read failed. Header CRC error!"_s,
         [](QFile& file) {
             // Offset 10 lies inside the 336-byte header, whose stored CRC then no longer matches.
             file.seek(10);
             file.write("\xFF\xFF", 2);
         }},
        {u"File read failed. The file is shorter than its 336-byte header."_s, [](QFile& file) { file.resize(100); }},
        {u"File read failed. The record of product# 2 lies outside the file."_s,
         [](QFile& file) { file.resize(1000); }},
        {u"File read failed. Group list is corrupted"_s,
         [](QFile& file) {
             // A stored count of 9, with the groups record's CRC made to match.
             constexpr qint64 groups = 153780;
             file.seek(groups);
             QByteArray record = file.read(sizeof(ProductGroups_Tag));
             record[2] = 9;
             // The CRC takes the record's first two bytes and covers the rest, so it is computed
             // from byte 2 on and stored in front. With a matching CRC it is the count of 9 itself
             // that gets rejected.
             const uint16_t crc = Utility_getCRC16(record.constData() + 2, record.size() - 2);
             std::memcpy(record.data(), &crc, sizeof crc);
             file.seek(groups);
             file.write(record);
         }},
    };
    for (const Case& c : cases) {
        // The window and messages of the previous case go first, so that exactly one message is
        // expected below.
        window.reset();
        dialogs.messages.clear();
        // Working records that are neither the built-in library nor the file's, so a half-read one shows.
        product(0).cookTemp = 351;
        product(39).cookTemp = 352;
        ASSERT_TRUE(ZK4MenuFile_writeFile(defaultMenuPath(), ZK4Images_defaultProductImages().mid(0, 13)).ok);
        // For the last product the file now holds 352 and memory 353, and neither is the built-in
        // value, so the byte comparison below catches a leftover from either source.
        product(39).cookTemp = 353;
        QFile file(defaultMenuPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        c.damage(file);
        file.close();

        start();

        EXPECT_THAT(dialogs.messages, ElementsAre(plainMessage(c.message)));
        EXPECT_EQ(window->productImages().size(), 13) << c.message.toStdString();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(ZK4Menus_getProductsMenu()), sizeof(ProductLibrary)),
                  builtIn)
            << c.message.toStdString();
        EXPECT_EQ(ZK4Menus_getProductGroups()->groupCount, 3);
        EXPECT_EQ(shown("txtCookTemp"), u"335°F"_s);
        EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - [*]"_s);
    }
}

} // namespace
