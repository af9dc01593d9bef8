#pragma once

// How much larger than designed the windows are drawn for the system font. The windows are designed for a desktop
// whose normal text fills a 6 × 13 pixel cell; on the desktops the editor runs on, normal text is 9 to 11 points at
// 96 dots per inch, so up to that size the windows stay exactly as designed. A larger system font (GNOME's Large
// Text makes 11 points 13.75), or a font resolution above 96 dots per inch, enlarges the places, sizes and fonts of
// every control by as much as it enlarges the system font's cell, and never shrinks them.
//
// The controls are drawn in the designed faces, not in the system font, so only the size of the system font
// counts: the cell is measured in the system font's own face, against the same face at 11 points and 96 dots per
// inch.

#include <QPoint>
#include <QRect>
#include <QSize>

class QFont;
class QWidget;

class FormScale
{
public:
    // factor: places and sizes; fontFactor: the designed point sizes, which the screen's font resolution already
    // enlarges by itself.
    FormScale(qreal factor, qreal fontFactor);

    // The scale of the system font as it is now, on the primary screen.
    static FormScale ofSystemFont();
    // The scale of the system font given, on a screen of `dotsPerInch`.
    static FormScale ofFont(const QFont& systemFont, qreal dotsPerInch);

    qreal factor() const { return factor_; }
    int length(int designed) const;
    QSize size(QSize designed) const;
    // The edges are scaled, not the width and height, so controls that meet as designed still meet.
    QRect rect(const QRect& designed) const;
    qreal pointSize(qreal designed) const { return designed * fontFactor_; }

    // Every control inside the container, built at its designed place, size and font, takes its scaled ones; a
    // plain panel's controls too. At the factor 1 nothing changes.
    void apply(QWidget* container) const;

private:
    void scaleFont(QWidget* widget) const;
    void scaleControls(QWidget* container) const;
    void scaleControl(QWidget* control) const;

    qreal factor_;
    qreal fontFactor_;
};
