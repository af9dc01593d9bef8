// The window under a large system font (GNOME's Large Text makes 11 pt into 13.75 pt): the menu bar grows with the
// font and keeps File, Edit and Help on it, and the views move down below it instead of under it.

#include "MainWindowFixture.h"

#include <QMenuBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class LargeFontTest : public MainWindowFixture, public ::testing::WithParamInterface<qreal>
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        saved = QApplication::font();
        QFont large = saved;
        large.setPointSizeF(GetParam());
        QApplication::setFont(large);
    }

    void TearDown() override
    {
        MainWindowFixture::TearDown();
        QApplication::setFont(saved);
    }

    QFont saved;
};

TEST_P(LargeFontTest, TheMenuBarHoldsEveryMenuAndTheViewsStartBelowIt)
{
    start();
    auto* bar = control<QMenuBar>("msMain");
    EXPECT_GE(bar->height(), bar->sizeHint().height());
    for (QAction* menu : bar->actions()) {
        const QRect place = bar->actionGeometry(menu);
        EXPECT_FALSE(place.isEmpty()) << menu->text().toStdString();
        EXPECT_TRUE(bar->rect().contains(place)) << menu->text().toStdString();
    }
    for (const QToolButton* button : bar->findChildren<QToolButton*>())
        EXPECT_FALSE(button->isVisible()) << "the menus folded into " << button->objectName().toStdString();
    const QWidget* version = control("version100000ToolStripMenuItem");
    EXPECT_GE(version->height(), version->sizeHint().height());

    for (const char* view : {"pnlMenuProducts", "pnlMenuGroups"})
        EXPECT_EQ(control(view)->y(), bar->height() - 24) << view;
    const QWidget* heading = control("lblSettings");
    EXPECT_GE(heading->mapTo(window.get(), QPoint(0, 0)).y(), bar->geometry().bottom());
    EXPECT_EQ(window->minimumHeight(), 493 + bar->height() - 24);
    // The product list still reaches the window's lower edge less its margin.
    const QWidget* list = control("dgvMenuItems");
    EXPECT_EQ(list->mapTo(window.get(), QPoint(0, list->height())).y(), window->height() - 12);
}

INSTANTIATE_TEST_SUITE_P(SystemFonts, LargeFontTest, ::testing::Values(9.0, 11.0, 13.75, 16.0),
                         [](const auto& info) { return "pt" + std::to_string(int(info.param * 100)); });

} // namespace
