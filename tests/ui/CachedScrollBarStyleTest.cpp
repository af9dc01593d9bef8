// A scroll bar drawn from its copied look is the scroll bar the style draws, pixel for pixel, in every position
// and state; CTest runs this at the screen scales of the scale tests too (the look is copied at whole ones).
#include "CachedScrollBarStyle.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(CachedScrollBarStyle, DrawsEveryLookAsTheStyleDoes)
{
    ASSERT_NE(CachedScrollBarStyle::instance(), nullptr) << "the tests' style can be made again";
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QApplication::style()->name()));
    QScrollBar drawn(Qt::Vertical);
    QScrollBar copied(Qt::Vertical);
    drawn.setStyle(plain.get());
    copied.setStyle(CachedScrollBarStyle::instance());
    for (QScrollBar* bar : {&drawn, &copied}) {
        bar->resize(14, 401);
        bar->setRange(0, 400);
        bar->setPageStep(400);
    }
    // Back to a position drawn before, whose look is then copied.
    for (const int value : {0, 170, 400, 170}) {
        for (const bool enabled : {true, false}) {
            SCOPED_TRACE(testing::Message() << "value " << value << (enabled ? "" : ", disabled"));
            for (QScrollBar* bar : {&drawn, &copied}) {
                bar->setValue(value);
                bar->setEnabled(enabled);
            }
            const QImage expected = drawn.grab().toImage();
            EXPECT_EQ(copied.grab().toImage(), expected);
            EXPECT_EQ(copied.grab().toImage(), expected) << "drawn again";
        }
    }
}

} // namespace
