// How much the windows grow for a system font: not at all up to the normal sizes, by the cell of the system font
// beyond them, whether the font is given more points or the screen more dots per inch (GNOME's Large Text does
// either), and the designed fonts only by what the screen's resolution does not already give them.

#include "FormScale.h"

#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

namespace {

TEST(FormScaleTest, NormalSystemFontsKeepTheDesignAndLargerOnesScaleIt)
{
    struct Case
    {
        qreal pointSize;
        qreal dotsPerInch;
        qreal lowest; // of the factor
        qreal highest;
    };
    const Case cases[] = {
        {9, 96, 1, 1},     {11, 96, 1, 1},       {13.75, 96, 1.15, 1.3}, {16, 96, 1.35, 1.5},
        {9, 120, 1, 1.05}, {11, 120, 1.15, 1.3}, {8, 96, 1, 1},          {13.75, 120, 1.45, 1.65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pointSize) + " pt at " + std::to_string(c.dotsPerInch) + " dpi");
        QFont font = QApplication::font();
        font.setPointSizeF(c.pointSize);
        const FormScale scale = FormScale::ofFont(font, c.dotsPerInch);
        EXPECT_GE(scale.factor(), c.lowest);
        EXPECT_LE(scale.factor(), c.highest);
        // A designed 8.25 pt font takes as many pixels as the factor gives it, at any resolution.
        EXPECT_NEAR(scale.pointSize(8.25) * c.dotsPerInch / 72, 11 * scale.factor(), 1e-9);
    }
}

TEST(FormScaleTest, ControlsThatMeetAsDesignedStillMeet)
{
    const FormScale scale(1.2, 1.2);
    // Caption and value of one row, and the next row below them.
    const QRect caption = scale.rect({294, 227, 155, 23});
    const QRect value = scale.rect({449, 227, 121, 23});
    const QRect below = scale.rect({294, 250, 155, 23});
    EXPECT_EQ(caption.right() + 1, value.left());
    EXPECT_EQ(caption.bottom() + 1, below.top());
    EXPECT_EQ(scale.length(588), 706);
    EXPECT_EQ(FormScale(1, 1).rect({294, 227, 155, 23}), QRect(294, 227, 155, 23));
}

} // namespace
