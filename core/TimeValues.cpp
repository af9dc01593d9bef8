/*
 * Splits whole seconds into a time of day and turns it back into seconds or text. A stored number
 * is formatted by way of the same date value the editor holds, so both give the same text.
 */
#include "TimeValues.h"

#include <QDate>
#include <QTime>

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QDateTime Utility_getTimeValue(std::uint16_t seconds)
{
    const int hours = seconds / 3600;
    const int rest = seconds % 3600;
    const int minutes = rest / 60;
    // 3725 arrives here as 1 hour, rest 125 and 2 minutes, which leaves 5 seconds.
    return QDateTime(QDate::currentDate(), QTime(hours, minutes, rest - minutes * 60), Qt::UTC);
}

QString Utility_getTimeString(const QDateTime& value)
{
    const int seconds = Utility_getTimeSeconds(value);
    const int hours = seconds / 3600;
    QString text;
    if (hours > 0) {
        text = twoDigits(hours) + u':';
    }
    // Minutes wrap at 60 because the hours are already in text: 3725 gives 01:02:05, 125 just
    // 02:05.
    return text + twoDigits(seconds / 60 % 60) + u':' + twoDigits(seconds % 60);
}

QString Utility_getTimeString(std::uint16_t seconds)
{
    return Utility_getTimeString(Utility_getTimeValue(seconds));
}

int Utility_getTimeSeconds(const QDateTime& value)
{
    // A value without a time counts as midnight; its hour() and the rest would answer -1.
    return value.time().msecsSinceStartOfDay() / 1000;
}

QString Utility_getTempUnitSuffix(std::uint8_t tempUnit)
{
    return tempUnit == 0 ? QStringLiteral("\u00B0C") : QStringLiteral("\u00B0F");
}
