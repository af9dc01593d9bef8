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

#include <QList>
#include <QMetaType>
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

    // Every control inside the container, a plain panel's controls too, takes its designed place, size and font,
    // scaled: first while they are as designed, and again at any later scale. A container never scaled is left
    // as it is at the factor 1.
    void apply(QWidget* container) const;

    bool operator==(const FormScale& other) const = default;

    // What a widget was built with.
    struct Design
    {
        QRect geometry;
        qreal pointSize = 0; // 0: the font is its parent's
        int margin = 0;
        QList<int> columnWidths;
        int minimumColumnWidth = 0;
        int rowHeight = 0;
        int minimumRowHeight = 0;
    };

private:
    static Design designOf(QWidget* widget);
    void scaleFont(QWidget* widget, const Design& design) const;
    void scaleControls(QWidget* container) const;
    void scaleControl(QWidget* control) const;

    qreal factor_;
    qreal fontFactor_;
};

Q_DECLARE_METATYPE(FormScale::Design)
