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
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class StartupTest : public MainWindowFixture
{
protected:
    QString defaultMenuPath() const { return QDir(folder.path()).filePath(u"DefaultMenu.cbr"_s); }
};

TEST_F(StartupTest, WithoutDefaultMenuShowsTheBuiltInLibrary)
{
    start();

    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - "_s);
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
    for (int row = 0; row < 40; ++row)
        EXPECT_EQ(list->item(row, 0)->text(), QString::number(row + 1));
    EXPECT_THAT(list->selectionModel()->selectedRows(), ElementsAre(list->model()->index(0, 0)));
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
    EXPECT_EQ(control<QTableWidget>("dgvMenuGroupProducts")->rowCount(), 40);
}

TEST_F(StartupTest, ReadsDefaultMenuButOpensNoFileOfTheUsers)
{
    product(0).cookTemp = 350;
    setName(0, 6, u"FISH"_s);
    ASSERT_TRUE(ZK4MenuFile_writeFile(defaultMenuPath(), ZK4Images_defaultProductImages().mid(0, 5)).ok);
    ZK4Menus_loadDefaultLibrary();

    start();

    EXPECT_EQ(shown("txtCookTemp"), u"350°F"_s);
    EXPECT_EQ(shown("txtProductName"), u"FISH"_s);
    EXPECT_EQ(productList()->item(0, 1)->text(), u"FISH"_s);
    EXPECT_EQ(window->productImages().size(), 5);
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - "_s);
    EXPECT_EQ(window->menuFileName(), QString());
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(StartupTest, UnreadableDefaultMenuShowsTheReaderMessageAndABlankPicture)
{
    ASSERT_TRUE(ZK4MenuFile_writeFile(defaultMenuPath(), ZK4Images_defaultProductImages()).ok);
    QFile file(defaultMenuPath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(10);
    file.write("\xFF\xFF", 2);
    file.close();

    start();

    EXPECT_THAT(dialogs.messages, ElementsAre(plainMessage(u"File read failed. Header CRC error!"_s)));
    EXPECT_TRUE(window->productImages().isEmpty());
    EXPECT_TRUE(control<QLabel>("pbProductImage")->pixmap().isNull());
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - "_s);

    // No index can be repaired without pictures: showing another product asks nothing.
    clickRow(4);
    EXPECT_EQ(window->currentProduct(), 4);
    EXPECT_EQ(dialogs.messages.size(), 1);
}

} // namespace
