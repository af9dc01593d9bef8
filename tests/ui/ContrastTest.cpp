// Every text of both views stays readable under a light and a dark desktop palette: each is drawn and the contrast
// between its background and its strongest text pixel measured, as WCAG measures it (at least 4.5:1).

#include "MainWindowFixture.h"

#include <QHash>
#include <QLabel>
#include <QTableWidget>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The colour most pixels have is the background; the text is the pixel that stands out from it most. The picture
// is taken inside the box's border, which is no text.
double textContrast(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            std::tie(background, most) = std::pair{it.key(), it.value()};
    double strongest = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        strongest = std::max(strongest, contrast(it.key(), background));
    return strongest;
}

QImage inside(QWidget* widget, const QRect& area, int margin)
{
    const QImage whole = widget->grab().toImage();
    const qreal ratio = whole.devicePixelRatio();
    const QRect part = area.adjusted(margin, margin, -margin, -margin);
    return whole.copy(QRectF(part.topLeft() * ratio, part.size() * ratio).toRect());
}

QPalette darkPalette()
{
    // As a dark desktop theme gives it (GNOME's Adwaita dark through the GTK platform theme).
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    palette.setColor(QPalette::AlternateBase, QColor(0x3a, 0x3a, 0x3a));
    palette.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
    palette.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    palette.setColor(QPalette::ToolTipBase, QColor(0x2d, 0x2d, 0x2d));
    palette.setColor(QPalette::ToolTipText, QColor(0xee, 0xee, 0xec));
    return palette;
}

struct PaletteCase
{
    const char* name;
    QPalette palette;
};

class ContrastTest : public MainWindowFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        saved = QApplication::palette();
        QApplication::setPalette(std::string_view(GetParam()) == "dark" ? darkPalette() : QPalette());
    }

    void TearDown() override
    {
        MainWindowFixture::TearDown();
        QApplication::setPalette(saved);
    }

    // Each label of the view that holds text, and each row of its grids that is not selected.
    void expectReadable(QWidget* view)
    {
        for (QLabel* label : view->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            EXPECT_GE(textContrast(inside(label, label->rect(), 3)), 4.5)
                << GetParam() << ": " << label->objectName().toStdString() << " \"" << label->text().toStdString()
                << '"';
        }
        for (QTableWidget* grid : view->findChildren<QTableWidget*>()) {
            for (int row = 0; row < std::min(grid->rowCount(), 12); ++row) {
                if (grid->selectionModel()->isRowSelected(row, {}))
                    continue;
                const QRect rect = grid->visualRect(grid->model()->index(row, grid->columnCount() - 1));
                EXPECT_GE(textContrast(inside(grid->viewport(), rect, 2)), 4.5)
                    << GetParam() << ": " << grid->objectName().toStdString() << " row " << row + 1;
            }
        }
    }

    QPalette saved;
};

TEST_P(ContrastTest, EveryTextOfBothViewsIsReadable)
{
    start();
    expectReadable(control("pnlMenuProducts"));
    // Disabled products have rows of a fixed shade in the groups view.
    product(1).enabled = 0;
    product(4).enabled = 0;
    click("lblMenuGroups");
    ASSERT_TRUE(control("pnlMenuGroups")->isVisible());
    expectReadable(control("pnlMenuGroups"));
}

INSTANTIATE_TEST_SUITE_P(Palettes, ContrastTest, ::testing::Values("light", "dark"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
