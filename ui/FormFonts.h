#pragma once

// The faces the windows are designed in. Where a face is missing, Liberation Sans takes its place: it has
// Arial's metrics, so the designed widths hold. Kana and CJK ideographs come from IPA Gothic and Hangul from
// Nanum Gothic: their lines are no taller than Liberation Sans's, so two lines of Katakana or Korean fit the
// two-line boxes that were designed for two lines of Latin text. Windows has the designed faces; there kana come
// from MS Gothic and Hangul from Malgun Gothic.

#include <QFont>
#include <QString>

QFont formFont(const QString& face, qreal pointSize, bool bold = false);
