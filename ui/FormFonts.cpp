#include "FormFonts.h"

#include <QStringList>

QFont formFont(const QString& face, qreal pointSize, bool bold)
{
    QFont font;
    // Qt would otherwise take the first CJK face fontconfig offers, Noto Sans CJK on many systems, whose line is a
    // quarter taller than a Latin line: two of them overflow a box that holds two Latin lines. Droid Sans Fallback
    // has the rarer ideographs the other two lack.
    font.setFamilies({face, QStringLiteral("Liberation Sans"), QStringLiteral("IPAGothic"),
                      QStringLiteral("NanumGothic"), QStringLiteral("Droid Sans Fallback")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
