// The longest names the rules allow, in each language's widest characters, laid out in the real boxes: their text
// fits the box and nothing is cut that fits. CTest runs these tests again at the scale factors 1.25, 1.5 and 2.

#include "CustomTextBox.h"
#include "ElidingLabel.h"
#include "MainWindowFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHeaderView>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct Script
{
    char16_t first;
    char16_t last;
};

// The letters each language writes its names in; the Latin languages write theirs without accents.
Script scriptOf(int language)
{
    switch (language) {
    case 6:
        return {0xAC00, 0xD7A3}; // Hangul syllables
    case 7:
        return {0x0410, 0x044F}; // Cyrillic А to я
    case ZK4_KATAKANA:
        return {0x30A1, 0x30FA}; // the Katakana letters
    default:
        return {u'A', u'z'};
    }
}

// The character of the language's script that takes the most room in the font, faces it falls back to included.
QChar widestCharacter(int language, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const Script script = scriptOf(language);
    QChar widest(script.first);
    for (char16_t c = script.first; c <= script.last; ++c) {
        if (QChar(c).isLetter() && metrics.horizontalAdvance(QChar(c)) > metrics.horizontalAdvance(widest))
            widest = QChar(c);
    }
    return widest;
}

// Two full lines: the line limit on the first and as much on the second as the box's input limit of 19 leaves
// (the line break counts two).
QString longestName(int language, const QFont& font)
{
    const int lineLimit = language == ZK4_KATAKANA ? 6 : 9;
    const QChar c = widestCharacter(language, font);
    return QString(lineLimit, c) + u'\n' + QString(std::min(lineLimit, 19 - 2 - lineLimit), c);
}

// Two full lines as longestName makes them, each beginning with the script's letters that reach highest above and
// lowest below the line, faces the font falls back to included.
QString deepestName(int language, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const Script script = scriptOf(language);
    QChar highest(script.first);
    QChar lowest(script.first);
    for (char16_t c = script.first; c <= script.last; ++c) {
        if (!QChar(c).isLetter())
            continue;
        const QRectF ink = metrics.boundingRect(QChar(c));
        if (ink.top() < metrics.boundingRect(highest).top())
            highest = QChar(c);
        if (ink.bottom() > metrics.boundingRect(lowest).bottom())
            lowest = QChar(c);
    }
    QStringList lines = longestName(language, font).split(u'\n');
    for (QString& line : lines)
        line.replace(0, 2, QString(highest) + lowest);
    return lines.join(u'\n');
}

// Where the glyphs of one line of text land when it is laid out from `origin`, its top-left corner.
QRectF inkOf(const QString& text, const QFont& font, QPointF origin)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QRectF ink;
    for (const QGlyphRun& run : layout.glyphRuns())
        ink |= run.boundingRect();
    return ink.translated(origin);
}

std::string describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Whether any pixel of the rows from top to bottom (device pixels, bottom excluded) differs from the background.
bool hasInk(const QImage& image, int top, int bottom, QColor background)
{
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() != background.rgb())
                return true;
    return false;
}

// The rows of device pixels, counted from the cell's top, in which a grid paints ink of the cell's text. A row of
// one colour is the background or the line between rows, never text; the line may stop short of the cell's last
// pixel at a fractional scale, so the cell's two outer pixels on each side are left out.
QList<int> textRowsOf(QTableWidget* grid, int row, int column)
{
    const QImage cell = grid->viewport()->grab(grid->visualRect(grid->model()->index(row, column))).toImage();
    QList<int> rows;
    for (int y = 0; y < cell.height(); ++y) {
        const QRgb first = cell.pixel(2, y);
        for (int x = 3; x < cell.width() - 2; ++x) {
            if (cell.pixel(x, y) != first) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

// A grid cell's text is shown whole when a row taller by 2 × room shows the same rows of ink, room lower: the
// text is centred, and nothing of it was cut at the edges of its own row. Room is a whole number of device pixels
// at every scale the tests run at, so the glyphs fall on the same pixels.
void expectWholeText(QTableWidget* grid, int row, int column)
{
    SCOPED_TRACE(grid->objectName().toStdString());
    constexpr int room = 20;
    const int height = grid->rowHeight(row);
    const qreal scale = grid->devicePixelRatioF();
    const QList<int> shown = textRowsOf(grid, row, column);
    grid->setRowHeight(row, height + 2 * room);
    QList<int> whole = textRowsOf(grid, row, column);
    grid->setRowHeight(row, height);
    for (int& y : whole)
        y -= int(std::lround(room * scale));
    EXPECT_EQ(shown, whole) << "rows of ink in a row " << height << " high, against those in a taller row";
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_GE(shown.first(), 0);
    // The line under the row is the row's last pixel.
    EXPECT_LT(shown.last(), int(std::floor((height - 1) * scale))) << "the text runs into the line under its row";
}

class TextFitTest : public MainWindowFixture
{
protected:
    void showLanguage(int language)
    {
        auto* languages = control<QComboBox>("cbInputLanguage");
        // Passing through another language shows every name again, also when the language was already chosen.
        languages->setCurrentIndex(language == 0 ? 1 : 0);
        languages->setCurrentIndex(language);
    }
};

TEST_F(TextFitTest, TwoFullLinesOfEveryLanguageFitTheNameDisplayTheNameBoxAndTheProductList)
{
    start();
    auto* display = control<ElidingLabel>("txtProductName");
    auto* box = control<CustomTextBox>("txtNameInput");
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
        const QString name = longestName(language, box->font());
        SCOPED_TRACE(ZK4Menus_languageName(language).toStdString() + ": " + name.toStdString());
        setName(0, language, name);
        showLanguage(language);

        // The display: both lines whole, every glyph inside the frame.
        const QList<ElidingLabel::ShownLine> lines = display->shownLines();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].text + u'\n' + lines[1].text, name) << "nothing that fits is cut";
        const QRectF inside = display->contentsRect();
        for (const ElidingLabel::ShownLine& line : lines) {
            EXPECT_TRUE(inside.contains(line.rect)) << describe(line.rect) << " in " << describe(inside);
            const qreal width = QFontMetricsF(display->font()).horizontalAdvance(line.text);
            const QRectF ink = inkOf(line.text, display->font(), {line.rect.center().x() - width / 2, line.rect.top()});
            EXPECT_TRUE(inside.contains(ink)) << "ink " << describe(ink) << " in " << describe(inside);
        }

        // The box opened on it: two lines, no scrolling, both inside the box's frame.
        click("txtProductName");
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
        QRectF text;
        int lineCount = 0;
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
            text |= box->document()->documentLayout()->blockBoundingRect(block);
            lineCount += block.layout()->lineCount();
        }
        EXPECT_EQ(lineCount, 2) << "neither line wraps";
        const QRectF viewport(QPointF(0, 0), box->viewport()->size());
        EXPECT_TRUE(viewport.contains(text)) << describe(text) << " in " << describe(viewport);
        leaveEditor();
        ASSERT_FALSE(box->isVisible());

        // The product list: the name on one line in a row of the designed height, whole.
        QTableWidget* list = productList();
        EXPECT_EQ(list->rowHeight(0), 20);
        const QString shown = list->item(0, 1)->text();
        EXPECT_LE(QFontMetricsF(list->font()).horizontalAdvance(shown), list->columnWidth(1));
        EXPECT_LE(QFontMetricsF(list->font()).height(), list->rowHeight(0));
    }
}

TEST_F(TextFitTest, EveryGridShowsTheWidestAndDeepestNamesOfEveryLanguageWhole)
{
    // Rows other than the current ones, which carry the focus frame.
    constexpr int slot = 5;
    constexpr int group = 1;
    start();
    QTableWidget* products = productList();
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
        const QString name = deepestName(language, products->font());
        SCOPED_TRACE(ZK4Menus_languageName(language).toStdString() + ": " + name.toStdString());
        setName(slot, language, name);
        // The group list shows one line; a group name holds 27 bytes, nine letters of Hangul.
        Utility_copyNameZeroFill(ZK4Menus_getProductGroups()->names[language][group + 1], ZK4_GROUP_NAME_SIZE,
                                 Utility_convertUnicodeToUtf8(name.section(u'\n', 0, 0)));
        showLanguage(language);
        QCoreApplication::processEvents();
        // The product list shows the name on one line; the group products list shows both lines.
        expectWholeText(products, slot, 1);
        click("lblMenuGroups");
        QCoreApplication::processEvents();
        // Made when the view is first shown.
        auto* groups = control<QTableWidget>("dgvMenuGroups");
        auto* members = control<QTableWidget>("dgvMenuGroupProducts");
        ASSERT_EQ(members->item(slot, 2)->text(), name);
        expectWholeText(members, slot, 2);
        expectWholeText(groups, group, 1);
        click("lblMenuProducts");
    }
}

TEST_F(TextFitTest, TheNameBoxesShowTwoLineNamesInWholeLinesOnlyWhereverTheCaretIs)
{
    struct Case
    {
        const char* box;
        std::function<QString()> name;
        // Shows the name in the box, with the keyboard focus in the box.
        std::function<void(const QString&)> show;
        int wholeLines;
    };
    const Case cases[] = {
        {"txtNameInput", [this] { return longestName(ZK4_KATAKANA, control("txtNameInput")->font()); },
         [this](const QString& name) {
             setName(0, ZK4_KATAKANA, name);
             showLanguage(ZK4_KATAKANA);
             click("txtProductName");
         },
         2},
        // A single-line box, but a stored name may hold a line break, as the built-in Katakana group names do.
        {"txtGroupName", [] { return u"朝食\nチキン"_s; },
         [this](const QString& name) {
             Utility_copyNameZeroFill(ZK4Menus_getProductGroups()->names[ZK4_KATAKANA][1], ZK4_GROUP_NAME_SIZE,
                                      Utility_convertUnicodeToUtf8(name));
             showLanguage(ZK4_KATAKANA);
             click("lblMenuGroups");
             control("txtGroupName")->setFocus();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        start();
        const QString name = c.name();
        c.show(name);
        auto* box = control<CustomTextBox>(c.box);
        ASSERT_TRUE(box->hasFocus());
        ASSERT_EQ(box->szGetText(), name) << "the box keeps the line break";
        const QRect viewport(QPoint(0, 0), box->viewport()->size());
        const QColor background = box->palette().color(QPalette::Base);
        box->moveCursor(QTextCursor::Start);
        for (int caretLine = 0; caretLine < box->document()->blockCount(); ++caretLine) {
            SCOPED_TRACE("caret on line " + std::to_string(caretLine + 1));
            if (caretLine > 0)
                QTest::keyClick(box, Qt::Key_Down);
            EXPECT_TRUE(viewport.contains(box->cursorRect())) << "the caret's line is scrolled into view whole";
            const QImage shown = box->viewport()->grab().toImage();
            const qreal scale = shown.devicePixelRatio();
            int whole = 0;
            for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
                // Neither box wraps these names: each line is a block, as tall as the caret on it.
                const QRect line = box->cursorRect(QTextCursor(block));
                const bool isWhole = viewport.contains(line);
                whole += isWhole;
                const bool inked = hasInk(shown, int(std::floor(line.top() * scale)),
                                          int(std::ceil((line.bottom() + 1) * scale)), background);
                EXPECT_EQ(inked, isWhole)
                    << "line " << block.blockNumber() + 1 << " at " << describe(line) << " in " << describe(viewport);
            }
            EXPECT_EQ(whole, c.wholeLines);
        }
    }
}

TEST_F(TextFitTest, SevenGroupsWithTwoLineKatakanaNamesShowWithoutAScrollBar)
{
    const QString names[] = {u"チキン\nバーガー"_s,  u"フライド\nポテト"_s,   u"ワッフル\nポテト"_s,
                             u"エッグ\nパティ"_s,    u"フィッシュ\nサンド"_s, u"ベーコン\nレタス"_s,
                             u"アメリカン\nドッグ"_s};
    start();
    ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    groups.groupCount = ZK4_MAX_USER_GROUPS;
    for (int group = 0; group < ZK4_MAX_USER_GROUPS; ++group)
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            Utility_copyNameZeroFill(groups.names[language][group + 1], ZK4_GROUP_NAME_SIZE,
                                     Utility_convertUnicodeToUtf8(names[group]));
    const ProductGroups_Tag before = groups;
    showLanguage(ZK4_KATAKANA);
    click("lblMenuGroups");

    auto* list = control<QTableWidget>("dgvMenuGroups");
    ASSERT_EQ(list->rowCount(), ZK4_MAX_USER_GROUPS);
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    for (int group = 0; group < ZK4_MAX_USER_GROUPS; ++group) {
        SCOPED_TRACE(names[group].toStdString());
        EXPECT_EQ(list->item(group, 1)->text(), QString(names[group]).replace(u'\n', u' '));
        const QRect row = list->visualRect(list->model()->index(group, 1));
        EXPECT_TRUE(list->viewport()->rect().contains(row)) << "row " << group + 1 << " is cut";
        list->selectRow(group);
    }
    list->setFocus();
    // Showing and selecting every group wrote nothing: the names keep their line breaks.
    EXPECT_EQ(std::memcmp(&before, &groups, sizeof groups), 0);
}

} // namespace
