// make-pictures: renders the built-in product pictures (resources/1.png ... 12.png) and the
// window icon (resources/icon-16.png ... icon-256.png) from the Noto Color Emoji font.
//
// Not part of the main build. Build and run by hand, from the top of the source tree:
//
//   g++ -std=c++20 -fPIC -O2 -o /tmp/make-pictures tools/make-pictures.cpp $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/make-pictures resources /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf
//
// Both arguments are optional; the defaults are the ones shown. The font comes from Debian's
// fonts-noto-color-emoji package (copyright Google, SIL Open Font License 1.1).
//
// Noto Color Emoji is a bitmap (CBDT) font whose only strike is 109 px. Each glyph is therefore
// drawn once at that native size onto a transparent canvas, cropped to its visible pixels, and
// scaled down with a smooth filter to the wanted size, which is sharper and more predictable than
// asking Qt for a scaled pixel size.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kNativeStrike = 109; // the only bitmap strike of Noto Color Emoji
constexpr int kPictureSide = 70;   // product pictures: 70 x 70, opaque white ground
constexpr int kPictureFood = 56;   // the food fits in a 56 x 56 box, centred

[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "make-pictures: %s\n", qPrintable(message));
    std::exit(1);
}

// Renders one emoji at the native strike and returns it cropped to its non-transparent pixels.
QImage renderGlyph(const QFont& font, char32_t codePoint)
{
    const QString text = QString::fromUcs4(&codePoint, 1);
    const QFontMetrics metrics(font);
    if (!metrics.inFontUcs4(codePoint))
        fail(QStringLiteral("U+%1 is not in the emoji font").arg(quint32(codePoint), 0, 16));

    const int canvas = kNativeStrike * 2;
    QImage image(canvas, canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, canvas, canvas), Qt::AlignCenter, text);
    }

    // Crop to the visible pixels and make sure the glyph is really a colour picture (a missing
    // glyph would come out as an empty or a monochrome box).
    int left = canvas, top = canvas, right = -1, bottom = -1;
    int coloured = 0;
    for (int y = 0; y < canvas; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < canvas; ++x) {
            if (qAlpha(line[x]) < 8)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
            const QColor c = QColor::fromRgba(qUnpremultiply(line[x]));
            if (c.hsvSaturation() > 60)
                ++coloured;
        }
    }
    if (right < 0)
        fail(QStringLiteral("U+%1 rendered nothing").arg(quint32(codePoint), 0, 16));
    if (coloured < 200)
        fail(QStringLiteral("U+%1 did not render in colour").arg(quint32(codePoint), 0, 16));
    if (left == 0 || top == 0 || right == canvas - 1 || bottom == canvas - 1)
        fail(QStringLiteral("U+%1 touches the canvas edge").arg(quint32(codePoint), 0, 16));
    return image.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
}

// Scales a cropped glyph so that it fits in a box x box square, keeping its aspect ratio.
QImage fitInto(const QImage& glyph, int box)
{
    return glyph.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void save(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG"))
        fail(QStringLiteral("cannot write %1").arg(path));
    std::printf("wrote %s (%dx%d)\n", qPrintable(path), image.width(), image.height());
}

// A product picture: the food centred on an opaque white 70 x 70 ground, saved as 24-bit RGB.
QImage makePicture(const QImage& glyph)
{
    QImage picture(kPictureSide, kPictureSide, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage food = fitInto(glyph, kPictureFood);
    QPainter painter(&picture);
    painter.drawImage((kPictureSide - food.width()) / 2, (kPictureSide - food.height()) / 2, food);
    return picture;
}

// The window icon: the fries over a rounded square, on a transparent ground (32-bit RGBA).
QImage makeIcon(const QImage& fries, int side)
{
    QImage icon(side, side, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // Small icons get a thinner margin so that the fries stay as large as possible.
    const qreal margin = side <= 16 ? 0.0 : side * 0.03;
    const QRectF square(margin, margin, side - 2 * margin, side - 2 * margin);
    const qreal radius = square.width() * 0.22;
    QLinearGradient ground(square.topLeft(), square.bottomLeft());
    ground.setColorAt(0.0, QColor(0x2f, 0x6f, 0xc4));
    ground.setColorAt(1.0, QColor(0x1a, 0x3f, 0x7a));
    QPainterPath path;
    path.addRoundedRect(square, radius, radius);
    painter.fillPath(path, ground);

    // The fries fill most of the square; at 16 px every pixel counts.
    const int box = side <= 16 ? side - 2 : qRound(square.width() * 0.80);
    const QImage food = fitInto(fries, box);
    painter.drawImage(QPointF((side - food.width()) / 2.0, (side - food.height()) / 2.0), food);
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString outDir = args.size() > 1 ? args.at(1) : QStringLiteral("resources");
    const QString fontPath =
        args.size() > 2 ? args.at(2) : QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");

    const int fontId = QFontDatabase::addApplicationFont(fontPath);
    if (fontId < 0)
        fail(QStringLiteral("cannot load the font %1").arg(fontPath));
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (families.isEmpty())
        fail(QStringLiteral("the font %1 has no family").arg(fontPath));
    QFont font(families.first());
    font.setPixelSize(kNativeStrike);
    font.setStyleStrategy(QFont::NoFontMerging);
    if (!QDir().mkpath(outDir))
        fail(QStringLiteral("cannot create %1").arg(outDir));

    // The product pictures, in the order of the resource file names 1.png ... 12.png.
    static const char32_t foods[12] = {
        U'\U0001F35F', //  1 french fries
        U'\U0001F357', //  2 poultry leg
        U'\U0001F354', //  3 hamburger
        U'\U0001F96A', //  4 sandwich
        U'\U0001F32D', //  5 hot dog
        U'\U0001F364', //  6 fried shrimp
        U'\U0001F9C6', //  7 falafel
        U'\U0001F953', //  8 bacon
        U'\U0001F373', //  9 cooking (fried egg in a pan)
        U'\U0001F950', // 10 croissant
        U'\U0001F369', // 11 doughnut
        U'\U0001F9C7', // 12 waffle
    };
    for (int i = 0; i < 12; ++i)
        save(makePicture(renderGlyph(font, foods[i])), QDir(outDir).filePath(QStringLiteral("%1.png").arg(i + 1)));

    const QImage fries = renderGlyph(font, U'\U0001F35F');
    for (int side : {16, 32, 48, 64, 128, 256})
        save(makeIcon(fries, side), QDir(outDir).filePath(QStringLiteral("icon-%1.png").arg(side)));
    return 0;
}
