/*
 * Paints the closed combo box in two steps, frame then label, and picks the label's font in
 * between by measuring the current text against the style's edit field.
 */
#include "LanguageBox.h"

#include "FormFonts.h"

#include <QFontMetricsF>
#include <QStyleOptionComboBox>
#include <QStylePainter>

QFont LanguageBox::entryFont(const QString& text, int room) const
{
    if (QFontMetricsF(font()).horizontalAdvance(text) <= room)
        return font();
    return formFont(QStringLiteral("Liberation Sans Narrow"), font().pointSizeF(), font().bold());
}

int LanguageBox::textRoom() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width() - 2;
}

void LanguageBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The label is drawn with the painter's font, so this has to come before it.
    painter.setFont(entryFont(option.currentText, textRoom()));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
