#include "FormFonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace {

// Each look-up of a face that is not installed ("Arial" on Linux) asks fontconfig in vain before Qt tries the next
// family, so a missing face is left out of the list once it is known to be missing.
bool installed(const QString& face)
{
    static QHash<QString, bool> known;
    const auto found = known.constFind(face);
    if (found != known.constEnd())
        return *found;
    return known[face] = QFontDatabase::families().contains(face);
}

} // namespace

QFont formFont(const QString& face, qreal pointSize, bool bold)
{
    QFont font;
#ifdef _WIN32
    // Windows has the designed faces themselves. Kana from MS Gothic, whose metrics IPA Gothic copies, before
    // Malgun Gothic, which has kana too but a taller line; Hangul from Malgun Gothic, as Windows shows it.
    QStringList families{QStringLiteral("MS Gothic"), QStringLiteral("Malgun Gothic")};
#else
    // Qt would otherwise take the first CJK face fontconfig offers, Noto Sans CJK on many systems, whose line is a
    // quarter taller than a Latin line: two of them overflow a box that holds two Latin lines. Droid Sans Fallback
    // has the rarer ideographs the other two lack.
    QStringList families{QStringLiteral("Liberation Sans"), QStringLiteral("IPAGothic"), QStringLiteral("NanumGothic"),
                         QStringLiteral("Droid Sans Fallback")};
#endif
    if (installed(face))
        families.prepend(face);
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
