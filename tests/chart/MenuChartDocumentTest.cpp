/*
 * Builds charts from the built-in menu, renders them to PDF or PNG and examines the result from
 * outside: Poppler's tools report the PDF's pages, text, fonts and pictures, and the PNG is
 * sampled pixel by pixel. The product library is shared by the whole program and some tests edit
 * it, so each test reloads the defaults, directly or through a helper, before it builds a chart. A
 * PDF goes through a file in the fixture's temporary folder because the tools take a path.
 */
#include "MenuChartDocument.h"

#include "DefaultImages.h"
#include "Library.h"
#include "MenuChart.h"
#include "MenuChartPainter.h"
#include "NameField.h"
#include "Poppler.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest makes a new fixture for each test, so each has its own folder, removed afterwards,
// and the tests can all use the name chart.pdf.
class MenuChartDocument : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    // The file closes when this returns, so the bytes are flushed before a tool opens the path.
    QString saved(const QString& name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The title and date are fixed so that tests can look for their exact text in the PDF.
    static MenuChart defaultChart(int language)
    {
        ZK4Menus_loadDefaultLibrary();
        MenuChartOptions options;
        options.language = language;
        options.title = "DefaultMenu.cbr";
        options.date = QDate(2026, 12, 20);
        return ZK4Chart_build(*ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups(),
                              ZK4Images_defaultProductImages(), options)
            .chart;
    }

    // Every slot enabled and named, each with a picture of its own colour.
    static QList<QImage> fillFortyProducts(int language)
    {
        // This edits the shared library in place, so the caller has to build its chart from that
        // library and with the returned pictures, whose order matches imageIndex.
        ZK4Menus_loadDefaultLibrary();
        QList<QImage> images;
        for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
            QImage picture(ZK4_IMAGE_SIDE, ZK4_IMAGE_SIDE, QImage::Format_RGB32);
            picture.fill(colourOf(slot));
            images.append(picture);
            Product& product = ZK4Menus_getProductsMenu()->products[slot];
            product.enabled = 1;
            product.imageIndex = std::uint8_t(slot);
            // A different time for each slot, from 60 seconds (01:00) for slot 0 to 99 seconds
            // (01:39) for slot 39.
            product.cookTime = std::uint16_t(60 + slot);
            Utility_copyNameZeroFill(product.names[language], ZK4_PRODUCT_NAME_SIZE,
                                     Utility_convertUnicodeToUtf8(nameOf(slot)));
        }
        return images;
    }
    // Steps of 9 degrees give forty different hues, the last being 351, still below the limit of
    // 360.
    static QColor colourOf(int slot) { return QColor::fromHsv(slot * 9, 255, 200); }
    static QString nameOf(int slot) { return QString::fromUtf8("치킨%1\n버거").arg(slot + 1); }
};

TEST_F(MenuChartDocument, ThePdfHoldsTheNamesAndValuesInTheLanguageWithItsFontsEmbedded)
{
    const MenuChart chart = defaultChart(6);
    const QString pdf = saved("chart.pdf", ZK4Chart_pdf(chart, QPageSize::A4));
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");
    EXPECT_TRUE(pdfInfo(pdf, "Page size").endsWith("(A4)")) << pdfInfo(pdf, "Page size").toStdString();
    EXPECT_LT(QFile(pdf).size(), 400 * 1024);

    const QString text = pdfText(pdf);
    for (const QString& expected : {QString("DefaultMenu.cbr"), QString("Made 2026-12-20"),
                                    QString::fromUtf8("Temperatures in °F"), QString("AIF Disabled")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // These checks compare the PDF with the chart it was drawn from. A name is looked up line by
    // line, as its line break need not survive text extraction.
    for (const MenuChartCard& card : chart.cards) {
        for (const QString& line : card.name.split('\n'))
            EXPECT_TRUE(text.contains(line)) << line.toStdString();
        for (const MenuChartValue& value : card.values)
            EXPECT_TRUE(text.contains(value.caption) && text.contains(value.text)) << value.text.toStdString();
    }
    // Fixed texts tie the result to the menu itself, which the loop above can't do if the chart is
    // wrong in the same way as the PDF.
    EXPECT_TRUE(text.contains(QString::fromUtf8("감자튀김")));
    EXPECT_TRUE(text.contains("01:30:00"));

    const QStringList fonts = popplerTable("pdffonts", pdf);
    ASSERT_FALSE(fonts.isEmpty());
    bool hasKorean = false;
    for (const QString& row : fonts) {
        const QStringList columns = row.split(' ', Qt::SkipEmptyParts);
        // name, type (two words), encoding, then emb sub uni
        ASSERT_GE(columns.size(), 7);
        // With the type taking two words, column 4 is emb: whether the font is embedded.
        EXPECT_EQ(columns[4], "yes") << row.toStdString();
        // An embedded subset carries a tag and a plus sign before its font name, so the name is
        // searched for and not compared whole.
        hasKorean = hasKorean || columns[0].contains("NanumGothic");
    }
    EXPECT_TRUE(hasKorean);
}

TEST_F(MenuChartDocument, KatakanaNamesAndLetterPaper)
{
    const MenuChart chart = defaultChart(9);
    const QString pdf = saved("chart.pdf", ZK4Chart_pdf(chart, QPageSize::Letter));
    // Letter is 8.5 x 11 inches, which at 72 points an inch is 612 x 792.
    EXPECT_TRUE(pdfInfo(pdf, "Page size").startsWith("612 x 792 pts (letter)"))
        << pdfInfo(pdf, "Page size").toStdString();
    const QString text = pdfText(pdf);
    for (const char* name : {"フライド", "ポテト", "エビフライ", "ランチ"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
    // Kana and kanji in the Japanese face, not whichever CJK face the system would fall back to.
    bool hasJapanese = false;
    for (const QString& row : popplerTable("pdffonts", pdf))
        hasJapanese = hasJapanese || row.contains("IPAGothic");
    EXPECT_TRUE(hasJapanese);
}

TEST_F(MenuChartDocument, PicturesAreEmbeddedOnceEachEnlargedByWholePixels)
{
    const QString pdf = saved("chart.pdf", ZK4Chart_pdf(defaultChart(0), QPageSize::A4));
    const QStringList images = popplerTable("pdfimages", pdf, {"-list"});
    QStringList objects;
    for (const QString& row : images) {
        const QStringList columns = row.split(' ', Qt::SkipEmptyParts);
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        ASSERT_GE(columns.size(), 14);
        // A width that is a multiple of the picture's side and larger than it means each pixel was
        // repeated a whole number of times, at least twice, with no blending.
        EXPECT_EQ(columns[3].toInt() % ZK4_IMAGE_SIDE, 0) << row.toStdString();
        EXPECT_GT(columns[3].toInt(), ZK4_IMAGE_SIDE);
        EXPECT_EQ(columns[9], "no") << "interpolated: " << row.toStdString();
        EXPECT_GE(columns[12].toInt(), 300);
        EXPECT_NE(columns[8], "jpeg") << "a lossy picture: " << row.toStdString();
        // pdfimages lists a row for each time a picture is drawn. Rows with the same object number
        // show one stored picture, so distinct numbers count what is really embedded.
        if (!objects.contains(columns[10]))
            objects.append(columns[10]);
    }
    // Thirteen products show twelve pictures: slots 8 and 10 share one.
    EXPECT_EQ(images.size(), 13);
    EXPECT_EQ(objects.size(), 12);
}

TEST_F(MenuChartDocument, FortyProductsFitOnePageAndEachPictureIsAtItsCard)
{
    const QList<QImage> images = fillFortyProducts(6);
    MenuChartOptions options;
    options.language = 6;
    const MenuChart chart =
        ZK4Chart_build(*ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups(), images, options).chart;
    ASSERT_EQ(chart.cards.size(), 40);

    const QString pdf = saved("chart.pdf", ZK4Chart_pdf(chart, QPageSize::A4));
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");
    const QString text = pdfText(pdf);
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        EXPECT_TRUE(text.contains(nameOf(slot).section('\n', 0, 0))) << slot;
        // The slot is padded to two digits to match the cook time: slot 7 cooks for 67 seconds,
        // shown as 01:07.
        EXPECT_TRUE(text.contains(QStringLiteral("01:%1").arg(slot, 2, 10, QLatin1Char('0')))) << slot;
    }

    QImage png;
    ASSERT_TRUE(png.loadFromData(ZK4Chart_png(chart, QPageSize::A4), "PNG"));
    EXPECT_EQ(png.size(), QSize(1240, 1754)); // A4 at 150 dpi
    // The card count and the page size in millimetres must be those of the chart drawn above, or
    // the centres sampled below would belong to another arrangement.
    const MenuChartLayout layout = ZK4Chart_layout(40, QSizeF(210, 297));
    // 150 dots an inch is about 5.9 pixels a millimetre, so 210 mm comes to 1240 pixels.
    const double pixelsPerMm = ZK4_CHART_PNG_DPI / 25.4;
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        const QPointF centre = layout.pictures[slot].center() * pixelsPerMm;
        // Names compare as #rrggbb. Comparing the QColor values would fail even for equal colours,
        // since one is held as HSV and the other as RGB.
        EXPECT_EQ(QColor(png.pixel(centre.toPoint())).name(), colourOf(slot).name()) << slot;
    }
}

TEST_F(MenuChartDocument, AGroupWithoutMembersSaysSo)
{
    ZK4Menus_loadDefaultLibrary();
    // 0x08 is bit 3, the bit of the group chosen below, so clearing it in each product leaves that
    // group empty.
    for (Product& product : ZK4Menus_getProductsMenu()->products)
        product.groupMask &= ~0x08;
    MenuChartOptions options;
    options.group = 3;
    const MenuChart chart =
        ZK4Chart_build(*ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups(), {}, options).chart;
    const QString text = pdfText(saved("chart.pdf", ZK4Chart_pdf(chart, QPageSize::A4)));
    // The group's name must still appear, so the reader can tell which group is empty.
    EXPECT_TRUE(text.contains("CHANGEOVER"));
    EXPECT_TRUE(text.contains("No products to show."));
}

} // namespace
