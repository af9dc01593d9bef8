#pragma once

// The faces the windows are designed in. Where a face is missing, Liberation Sans takes its place: it has
// Arial's metrics, so the designed widths hold.

#include <QFont>
#include <QString>

QFont formFont(const QString& face, qreal pointSize, bool bold = false);
