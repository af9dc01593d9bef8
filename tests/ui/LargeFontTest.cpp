// The window under the system font: at the normal sizes of 9 and 11 points every control stays where and as large
// as designed; under a large one (GNOME's Large Text makes 11 pt into 13.75 pt) the menu bar grows with the font and
// keeps File, Edit and Help on it, the views move down below it, and every control grows with the font, its text
// whole.

#include "CustomTextBox.h"
#include "ElidingLabel.h"
#include "LanguageBox.h"
#include "MainWindowFixture.h"
#include "MenuDocument.h"
#include "frmAbout.h"
#include "frmImageList.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Every control of a window, its place in the window, size and font, and a grid's column widths and row heights,
// one line each.
QStringList layoutOf(const QWidget* window)
{
    QStringList lines;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        // A control is told apart by its object name alone, so one without a name gets no line.
        // Names beginning with qt_ are those Qt gives its own inner widgets, and a child that is a
        // window of its own has no place in this one.
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(u"qt_"_s) || control->isWindow())
            continue;
        const QPoint place = control->mapTo(window, QPoint(0, 0));
        QString line =
            u"%1 %2,%3 %4x%5"_s.arg(name).arg(place.x()).arg(place.y()).arg(control->width()).arg(control->height());
        // WA_SetFont is set only where a font was given to the control itself. One that inherits
        // its font, such as msMain, gets no font entry, which placesOf reads as a point size of 0.
        if (control->testAttribute(Qt::WA_SetFont))
            line += u" font %1%2"_s.arg(control->font().pointSizeF()).arg(control->font().bold() ? u" bold"_s : u""_s);
        if (const auto* grid = qobject_cast<const QTableWidget*>(control)) {
            line += u" columns"_s;
            for (int column = 0; column < grid->columnCount(); ++column)
                line += u" "_s + QString::number(grid->columnWidth(column));
            line += u" rows"_s;
            for (int row = 0; row < grid->rowCount(); ++row)
                line += u" "_s + QString::number(grid->rowHeight(row));
        }
        lines.append(line);
    }
    // findChildren follows the object tree, whose order changes with the order in which controls
    // are made. Sorting lets two lists be compared as they are; a new line in designedLayout must
    // stand at its sorted place too.
    lines.sort();
    return lines;
}

// The layout at the designed size: the window with both views shown once, then the image list.
QStringList designedLayout()
{
    // Two blocks, each sorted by itself as layoutOf sorts it: the window's controls, then the
    // image list's, headed by the dialog's own size. That heading is where the growth test parts
    // the two blocks.
    const QString designed = QString::fromUtf8(R"(
btnAddGroup 45,253 101x28 font 8.25 bold
btnDeleteGroup 152,253 101x28 font 8.25 bold
btnImageList 475,453 101x28 font 8.25 bold
cbGroupLanguage 173,51 115x24 font 9.75
cbInputLanguage 455,50 121x24 font 9.75
dgvMenuGroupProducts 301,78 275x403 font 8.25 columns 30 26 205 rows 20 28 20 28 20 20 20 28 20 20 20 20 28 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20
dgvMenuGroups 12,104 275x143 font 8.25 columns 40 233 rows 20 20 20
dgvMenuItems 12,78 275x403 font 8.25 columns 30 225 rows 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20
dtpTimeInput 455,255 121x20 font 8.25 bold
lblCookFlex 294,281 155x23 font 8.25 bold
lblCookTemp 294,227 155x23 font 8.25 bold
lblCookTime 294,254 155x23 font 8.25 bold
lblGroupName 12,284 106x23 font 8.25 bold
lblGroupProducts 302,51 275x23 font 8.25 bold
lblGroupSetup 12,24 564x23 font 8.25 bold
lblGroups 12,78 276x23 font 8.25 bold
lblHoldTime 294,308 155x23 font 8.25 bold
lblInputLanguage 12,52 155x23 font 8.25 bold
lblLanguage 294,51 155x23 font 8.25 bold
lblMenuGroups 294,427 282x23 font 8.25 bold
lblMenuProducts 12,434 275x23 font 8.25 bold
lblProductImage 294,161 155x23 font 8.25 bold
lblProductList 12,51 275x23 font 8.25 bold
lblProductName 294,200 155x23 font 8.25 bold
lblSettings 12,24 564x23 font 8.25 bold
lblShakeTime1 294,335 155x23 font 8.25 bold
lblShakeTime2 294,362 155x23 font 8.25 bold
msMain 0,0 588x24
nudDecimalInput 455,228 121x20 font 8.25 bold
pbProductImage 475,109 75x75
pnlAIFEnable 294,389 282x23
pnlGroupEnable 12,311 275x23
pnlMenuGroups 0,0 588x493
pnlMenuProducts 0,0 588x493
pnlProductEnable 294,80 282x23
rbAIFDisabled 454,390 92x19 font 8.25 bold
rbAIFEnabled 297,390 89x19 font 8.25 bold
rbGroupDisabled 163,312 83x19 font 8.25 bold
rbGroupEnabled 15,312 78x19 font 8.25 bold
rbProductDisabled 454,81 116x19 font 8.25 bold
rbProductEnabled 297,81 113x19 font 8.25 bold
txtCookFlex 455,281 121x23 font 8.25
txtCookTemp 455,227 121x23 font 8.25
txtCookTime 455,254 121x23 font 8.25
txtGroupName 124,284 163x22 font 9.75 bold
txtHoldTime 455,308 121x23 font 8.25
txtNameInput 455,190 121x34 font 8.25 bold
txtProductName 455,189 121x34 font 8.25
txtShakeTime1 455,335 121x23 font 8.25
txtShakeTime2 455,362 121x23 font 8.25
version100000ToolStripMenuItem 467,0 121x14
frmImageList 414x318
btnAddImage 254,273 83x32
btnCancel 121,273 83x32
btnClose 76,273 83x32
btnDeleteImage 165,273 83x32
btnSelect 210,273 83x32
lvImages 12,12 390x256
pnlEditImageListControls 12,267 390x51
pnlSelectImageControls 12,267 390x51
)");
    return designed.split(u'\n', Qt::SkipEmptyParts);
}

// One line of a layout read back into numbers, so that it can be compared with a tolerance where
// the text itself could only match exactly.
struct Placed
{
    QRect rect;
    qreal pointSize = 0; // 0 when the control takes its parent's font
};

// The place, size and font of each control of a layout, by name.
std::map<QString, Placed> placesOf(const QStringList& layout)
{
    std::map<QString, Placed> places;
    for (const QString& line : layout) {
        // The words are taken by position: "btnAddGroup 45,253 101x28 font 8.25 bold" gives the
        // rectangle 45,253,101,28 and the point size 8.25. The frmImageList line has only two
        // words and is passed over, since it has no place.
        const QStringList words = line.split(u' ');
        if (words.size() < 3)
            continue;
        const QStringList corner = words[1].split(u',');
        const QStringList size = words[2].split(u'x');
        Placed placed{{corner[0].toInt(), corner[1].toInt(), size[0].toInt(), size[1].toInt()}};
        if (words.size() > 4 && words[3] == u"font"_s)
            placed.pointSize = words[4].toDouble();
        places[words[0]] = placed;
    }
    return places;
}

// Makes the two layouts the tests here compare. It runs under the font the fixture leaves in
// force; LargeFontTest derives from it to make the same layouts under another.
class DefaultLayout : public MainWindowFixture
{
protected:
    QStringList windowLayout()
    {
        start();
        // The groups view is made when first shown, so it must be opened once before layoutOf can
        // find its controls. The events processed after each click let pending layouts finish, and
        // the walk ends on the products view.
        click("lblMenuGroups");
        QCoreApplication::processEvents();
        click("lblMenuProducts");
        QCoreApplication::processEvents();
        return layoutOf(window.get());
    }

    // The image list in its editing mode, made for one look and shown to `look`.
    static QStringList imageListLayout(const std::function<void(frmImageList&)>& look = {})
    {
        MenuDocument document{QStringList{}};
        document.loadDefaultMenu();
        FakeUserDialogs dialogs;
        frmImageList dialog(false, document, dialogs, nullptr);
        dialog.show();
        // The look comes after show(), when the controls are laid out and visible. The dialog is
        // gone when this function returns, so `look` must not keep a pointer to it or its
        // controls.
        if (look)
            look(dialog);
        return QStringList{u"frmImageList %1x%2"_s.arg(dialog.width()).arg(dialog.height())} + layoutOf(&dialog);
    }
};

TEST_F(DefaultLayout, EveryControlOfBothViewsAndTheImageListIsWhereAndAsLargeAsDesigned)
{
    EXPECT_EQ(windowLayout() + imageListLayout(), designedLayout());
}

TEST_F(DefaultLayout, ASystemFontChangedWhileTheWindowIsOpenLaysItOutAsANewWindowOfItsSize)
{
    windowLayout();
    const QFont saved = QApplication::font();
    // From the largest down, so that the window must also shrink back, and each step starts from
    // the layout of the one before.
    for (qreal pointSize : {16.0, 13.75, 11.0, 9.0}) {
        SCOPED_TRACE(std::to_string(pointSize) + " pt");
        QFont font = saved;
        font.setPointSizeF(pointSize);
        QApplication::setFont(font);
        QCoreApplication::processEvents();
        const QStringList changed = layoutOf(window.get());

        // The new window opens under the font just set, and takes the old one's size before it is
        // shown, as the place of the views and the length of the grids depend on the window's
        // size.
        frmMain fresh(dialogs, QStringList{folder.path()});
        fresh.resize(window->size());
        fresh.show();
        for (const char* link : {"lblMenuGroups", "lblMenuProducts"}) {
            QTest::mouseClick(fresh.findChild<QWidget*>(QString::fromLatin1(link)), Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(changed, layoutOf(&fresh));
        EXPECT_EQ(window->minimumSize(), fresh.minimumSize());
    }
    // The application font is shared by the whole process. The checks in the loop are EXPECTs,
    // which do not leave the test, so a failed comparison still gets here and the next test starts
    // with the old font.
    QApplication::setFont(saved);
    QCoreApplication::processEvents();
}

// Each test runs once for each point size in the list at the end of the file. The font is set
// before start() is called, so these windows open under it, unlike the one above whose font
// changes while it is open.
class LargeFontTest : public DefaultLayout, public ::testing::WithParamInterface<qreal>
{
protected:
    void SetUp() override
    {
        DefaultLayout::SetUp();
        saved = QApplication::font();
        QFont large = saved;
        large.setPointSizeF(GetParam());
        QApplication::setFont(large);
    }

    void TearDown() override
    {
        DefaultLayout::TearDown();
        QApplication::setFont(saved);
    }

    // How much larger than designed the window is drawn, as the widest heading shows it.
    qreal shownScale() const { return control("lblSettings")->width() / 564.0; }

    QFont saved;
};

TEST_P(LargeFontTest, TheMenuBarHoldsEveryMenuAndTheViewsStartBelowIt)
{
    start();
    auto* bar = control<QMenuBar>("msMain");
    EXPECT_GE(bar->height(), bar->sizeHint().height());
    for (QAction* menu : bar->actions()) {
        // A menu that finds no room on the bar has an empty geometry there: Qt moves it behind an
        // extension button, a QToolButton child of the bar, which the next loop looks for.
        const QRect place = bar->actionGeometry(menu);
        EXPECT_FALSE(place.isEmpty()) << menu->text().toStdString();
        EXPECT_TRUE(bar->rect().contains(place)) << menu->text().toStdString();
    }
    for (const QToolButton* button : bar->findChildren<QToolButton*>())
        EXPECT_FALSE(button->isVisible()) << "the menus folded into " << button->objectName().toStdString();
    const QWidget* version = control("version100000ToolStripMenuItem");
    EXPECT_GE(version->height(), version->sizeHint().height());

    // Each view's heading is the first row below the bar.
    click("lblMenuGroups");
    for (const char* heading : {"lblSettings", "lblGroupSetup"})
        EXPECT_EQ(control(heading)->mapTo(window.get(), QPoint(0, 0)).y(), bar->height()) << heading;
    // The window opens at its minimum size, which holds the view's controls with their margins, scaled.
    const int margin = int(std::lround(12 * shownScale()));
    EXPECT_EQ(window->size(), window->minimumSize());
    const QWidget* list = control("dgvMenuItems");
    // By design the grid ends at 78 + 403 = 481 in a window 493 high, and the heading at 12 + 564
    // = 576 in one 588 wide; both leave 12. The tolerance of 1 takes up the rounding of scaled
    // places and sizes.
    EXPECT_NEAR(list->mapTo(window.get(), QPoint(0, list->height())).y(), window->height() - margin, 1);
    const QWidget* heading = control("lblSettings");
    EXPECT_NEAR(heading->mapTo(window.get(), QPoint(heading->width(), 0)).x(), window->width() - margin, 1);
}

// Every control of a layout at its designed place, size and font, scaled, and never below its designed size; the
// places `drop` lower. The menu bar, and with it the views and the version, take the system font's own height, and
// a radio button the width of its text.
void expectScaled(const QStringList& shown, const QStringList& designed, qreal scale, int drop)
{
    const std::map<QString, Placed> now = placesOf(shown);
    ASSERT_EQ(now.size(), placesOf(designed).size());
    for (const auto& [name, place] : placesOf(designed)) {
        SCOPED_TRACE(name.toStdString());
        // The equal counts above and this check together prove the same set of names in both
        // layouts. It also has to come before now.at(), which throws for a missing name.
        ASSERT_EQ(now.count(name), 1u);
        if (name == u"msMain"_s || name.startsWith(u"pnlMenu"_s) || name.startsWith(u"version"_s))
            continue;
        const Placed& grown = now.at(name);
        EXPECT_GE(grown.rect.width(), place.rect.width());
        EXPECT_GE(grown.rect.height(), place.rect.height());
        EXPECT_NEAR(grown.rect.x(), place.rect.x() * scale, 1.5);
        // At a scale of 1.25 lblCookTemp, designed at 294,227, is expected near 367.5 and 283.75 +
        // drop. The tolerance of 1.5 allows for whole pixels and for a scale measured from a
        // rounded width.
        EXPECT_NEAR(grown.rect.y(), place.rect.y() * scale + drop, 1.5);
        if (!name.startsWith(u"rb"_s)) {
            EXPECT_NEAR(grown.rect.width(), place.rect.width() * scale, 1.5);
            EXPECT_NEAR(grown.rect.height(), place.rect.height() * scale, 1.5);
        }
        if (place.pointSize > 0) {
            EXPECT_NEAR(grown.pointSize, place.pointSize * scale, 0.05);
        }
    }
}

TEST_P(LargeFontTest, EveryControlGrowsWithTheFontAndNeverBelowItsDesign)
{
    const QStringList shownWindow = windowLayout();
    const QStringList shownImageList = imageListLayout();
    const QStringList designed = designedLayout();
    if (GetParam() <= 11) {
        // The version is in the menu bar's font, the system font.
        const auto inDesignedFonts = [](QStringList layout) {
            layout.removeIf([](const QString& line) { return line.startsWith(u"version"_s); });
            return layout;
        };
        EXPECT_EQ(inDesignedFonts(shownWindow + shownImageList), inDesignedFonts(designed))
            << "a normal system font leaves the design as it is";
        return;
    }
    // The scale is read off one heading, not worked out from the font size, so the other controls
    // must have grown in step with it. The next line makes sure that it grew: a window left at
    // scale 1 would pass the comparison too.
    const qreal scale = shownScale();
    EXPECT_GT(scale, 1.15);
    const auto imageList = std::find_if(designed.begin(), designed.end(),
                                        [](const QString& line) { return line.startsWith(u"frmImageList "_s); });
    ASSERT_NE(imageList, designed.end());
    {
        SCOPED_TRACE("the window");
        expectScaled(shownWindow, QStringList(designed.begin(), imageList), scale, control("pnlMenuProducts")->y());
    }
    {
        SCOPED_TRACE("the image list");
        expectScaled(shownImageList, QStringList(imageList, designed.end()), scale, 0);
    }
}

// Whether the text fits the control it is shown in, said as a failure where it does not.
void expectWholeText(QWidget* control)
{
    SCOPED_TRACE(control->objectName().toStdString());
    const QFontMetricsF metrics(control->font());
    // The special kinds are asked for first, so that a control that is also a plain label or
    // button is judged by its own rule. Here a shown line equal to the text line means that no
    // ellipsis was put in.
    if (auto* label = qobject_cast<ElidingLabel*>(control)) {
        const QStringList lines = label->text().split(u'\n');
        const QList<ElidingLabel::ShownLine> shown = label->shownLines();
        ASSERT_EQ(shown.size(), lines.size());
        for (int line = 0; line < lines.size(); ++line) {
            EXPECT_EQ(shown[line].text, lines[line]);
            EXPECT_TRUE(QRectF(label->contentsRect()).contains(shown[line].rect));
            EXPECT_LE(metrics.horizontalAdvance(lines[line]), shown[line].rect.width());
        }
    } else if (auto* box = qobject_cast<LanguageBox*>(control)) {
        for (int entry = 0; entry < box->count(); ++entry) {
            const QString text = box->itemText(entry);
            EXPECT_LE(QFontMetricsF(box->entryFont(text, box->textRoom())).horizontalAdvance(text), box->textRoom())
                << text.toStdString();
        }
        EXPECT_GE(box->height(), box->sizeHint().height());
    } else if (auto* textBox = qobject_cast<CustomTextBox*>(control)) {
        // As many of the widest letter as the box takes, on as many lines as it takes.
        const bool twoLines = textBox->objectName() == u"txtNameInput"_s;
        const QString line(twoLines ? 8 : textBox->maxLength(), u'W');
        textBox->vSetText(twoLines ? line + u'\n' + line : line);
        EXPECT_LE(textBox->document()->size().height(), textBox->viewport()->height());
        EXPECT_LE(textBox->document()->idealWidth(), textBox->viewport()->width());
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
        const auto* edit = spin->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        const QString longest = qobject_cast<QSpinBox*>(spin) ? u"500"_s : u"       23:59:59"_s;
        EXPECT_GE(edit->height(), metrics.height());
        EXPECT_LE(metrics.horizontalAdvance(longest), edit->width());
    } else if (auto* grid = qobject_cast<QTableWidget*>(control)) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                const QTableWidgetItem* cell = grid->item(row, column);
                if (!cell)
                    continue;
                const QFontMetricsF cellMetrics(cell->data(Qt::FontRole).isValid() ? cell->font() : grid->font());
                EXPECT_GE(grid->rowHeight(row), (cell->text().count(u'\n') + 1) * cellMetrics.height())
                    << "row " << row + 1;
                // boundingRect takes a line break as an ordinary character, so a name of two lines
                // is measured as one long line. The column is thus asked for at least the room its
                // longer line needs.
                EXPECT_LE(cellMetrics.boundingRect(cell->text()).width(), grid->columnWidth(column))
                    << "row " << row + 1;
            }
        }
    } else if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control)) {
        EXPECT_GE(control->width(), control->sizeHint().width());
        EXPECT_GE(control->height(), control->sizeHint().height());
    }
    // Inside the view, panel or dialog it stands in.
    if (!control->isWindow() && control->parentWidget()) {
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()));
    }
}

TEST_P(LargeFontTest, EveryTextFitsItsControl)
{
    // The controls of the view shown; an editor only while it is open, as Qt lays out a hidden one only when shown.
    const auto expectViewWhole = [this](const char* view) {
        SCOPED_TRACE(view);
        // The call to control() here is the fixture's method; inside the loop the same name means
        // the loop's widget. isVisible() is also false for a control whose parent is hidden, so
        // only what is on screen is measured.
        for (QWidget* control : control(view)->findChildren<QWidget*>()) {
            const QString name = control->objectName();
            if (!name.isEmpty() && !name.startsWith(u"qt_"_s) && control->isVisible())
                expectWholeText(control);
        }
    };
    start();
    expectViewWhole("pnlMenuProducts");
    for (const auto& [display, editor] :
         {std::pair{"txtProductName", "txtNameInput"}, std::pair{"txtCookTemp", "nudDecimalInput"},
          std::pair{"txtCookTime", "dtpTimeInput"}}) {
        click(display);
        ASSERT_TRUE(control(editor)->isVisible()) << editor;
        expectWholeText(control(editor));
        QTest::keyClick(control(editor), Qt::Key_Escape);
    }
    click("lblMenuGroups");
    QCoreApplication::processEvents();
    expectViewWhole("pnlMenuGroups");
    imageListLayout([](frmImageList& dialog) {
        // Visibility is not asked here, so the buttons of both panels are measured, whichever
        // panel the dialog shows.
        for (QWidget* control : dialog.findChildren<QPushButton*>())
            expectWholeText(control);
    });
}

TEST_P(LargeFontTest, AboutGrowsWithTheWindow)
{
    start();
    const qreal scale = shownScale();
    frmAbout about;
    about.show();
    EXPECT_NEAR(about.width(), 288 * scale, 1.5);
    const QLabel* product = about.findChild<QLabel*>(u"lblProductName"_s);
    ASSERT_NE(product, nullptr);
    EXPECT_NEAR(product->font().pointSizeF(), 15.75 * scale, 0.05);
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_GE(label->width(), label->sizeHint().width());
        // The height is asked for at the width the label has, so a text wrapped into more lines
        // must still be shown whole.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    }
}

// The first two sizes take the branch for the unchanged design, the other two the scaled one. A
// test name may hold no dot, so the size is multiplied by 100: 13.75 becomes pt1375.
INSTANTIATE_TEST_SUITE_P(SystemFonts, LargeFontTest, ::testing::Values(9.0, 11.0, 13.75, 16.0),
                         [](const auto& info) { return "pt" + std::to_string(int(info.param * 100)); });

} // namespace
