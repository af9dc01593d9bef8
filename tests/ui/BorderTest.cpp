// The thin borders of the boxes, looked for in the window as it is drawn at the screen's scale factor. CTest runs
// these tests at 1, 1.25, 1.5 and 2.

#include "MainWindowFixture.h"

#include <QImage>
#include <QPixmap>
#include <cmath>
#include <initializer_list>

namespace {

// Whether a line of dark pixels runs along a side of a box: somewhere within two device pixels of where the side
// should be, every pixel of the middle half of the side's length is dark.
bool sideDrawn(const QImage& image, const QRectF& box, Qt::Edge side)
{
    const bool vertical = side == Qt::LeftEdge || side == Qt::RightEdge;
    const qreal across = side == Qt::LeftEdge    ? box.left()
                         : side == Qt::RightEdge ? box.right()
                         : side == Qt::TopEdge   ? box.top()
                                                 : box.bottom();
    const qreal from = vertical ? box.top() + box.height() / 4 : box.left() + box.width() / 4;
    const qreal to = vertical ? box.bottom() - box.height() / 4 : box.right() - box.width() / 4;
    for (int line = int(std::floor(across)) - 2; line <= int(std::ceil(across)) + 2; ++line) {
        bool whole = true;
        for (int along = int(from); along <= int(to) && whole; ++along) {
            const QPoint at = vertical ? QPoint(line, along) : QPoint(along, line);
            whole = image.rect().contains(at) && qGray(image.pixel(at)) < 96;
        }
        if (whole)
            return true;
    }
    return false;
}

class BorderTest : public MainWindowFixture
{
protected:
    // Every side of the named boxes that is missing from the window as drawn.
    QStringList missingSides(std::initializer_list<const char*> boxes) const
    {
        const QPixmap drawn = window->grab();
        const QImage image = drawn.toImage();
        const qreal scale = drawn.devicePixelRatio();
        QStringList missing;
        for (const char* name : boxes) {
            const QWidget* box = control(name);
            const QRectF area(QPointF(box->mapTo(window.get(), QPoint(0, 0))) * scale, QSizeF(box->size()) * scale);
            const QRectF sides = area.adjusted(0, 0, -1, -1);
            for (const auto& [side, sideName] : {std::pair{Qt::LeftEdge, "left"}, std::pair{Qt::RightEdge, "right"},
                                                 std::pair{Qt::TopEdge, "top"}, std::pair{Qt::BottomEdge, "bottom"}})
                if (!sideDrawn(image, sides, side))
                    missing << QString::fromLatin1(name) + u' ' + QString::fromLatin1(sideName);
        }
        return missing;
    }
};

TEST_F(BorderTest, EveryBoxOfBothViewsIsDrawnWithAllFourSides)
{
    start();
    const QStringList productsView = missingSides(
        {"lblSettings",    "lblProductList", "dgvMenuItems", "lblLanguage",  "pnlProductEnable", "lblProductImage",
         "lblProductName", "txtProductName", "lblCookTemp",  "txtCookTemp",  "lblCookTime",      "txtCookTime",
         "lblCookFlex",    "txtCookFlex",    "lblHoldTime",  "txtHoldTime",  "lblShakeTime1",    "txtShakeTime1",
         "lblShakeTime2",  "txtShakeTime2",  "pnlAIFEnable", "lblMenuGroups"});
    EXPECT_TRUE(productsView.isEmpty()) << productsView.join(u", ").toStdString();

    click("txtProductName");
    const QStringList nameBox = missingSides({"txtNameInput"});
    EXPECT_TRUE(nameBox.isEmpty()) << nameBox.join(u", ").toStdString();

    click("lblMenuGroups");
    const QStringList groupsView =
        missingSides({"lblGroupSetup", "lblInputLanguage", "lblGroups", "dgvMenuGroups", "lblGroupName", "txtGroupName",
                      "pnlGroupEnable", "lblMenuProducts", "lblGroupProducts", "dgvMenuGroupProducts"});
    EXPECT_TRUE(groupsView.isEmpty()) << groupsView.join(u", ").toStdString();
}

} // namespace
