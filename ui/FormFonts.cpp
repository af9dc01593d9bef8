#include "FormFonts.h"

#include <QStringList>

QFont formFont(const QString& face, qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies({face, QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
