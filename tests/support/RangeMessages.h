#pragma once

// The warnings that refuse a product setting, as the user reads them: the expected texts of the rule tests
// and of the editor tests alike.

#include <QString>

inline const QString celsiusRange = QStringLiteral("Value is out of valid range! Valid range is from 0°C to 190°C");
inline const QString fahrenheitRange = QStringLiteral("Value is out of valid range! Valid range is from 32°F to 375°F");
inline const QString flexRange = QStringLiteral("Value is out of valid range! Valid range is from 0 to 9");
inline const QString cookTimeRange =
    QStringLiteral("Value is out of valid range! Valid range is from 00:00 to 01:00:00");
inline const QString shakeSum =
    QStringLiteral("Value is out of valid range! cook time must not be less than\nshake 1 time + shake 2 time");
inline const QString holdRange = QStringLiteral("Value is out of valid range! Valid range is from 00:00 to 01:39:00");
inline const QString shake1Alone = QStringLiteral("Value is out of valid range! Value must be less than cook time");
inline const QString shake1BelowShake2 =
    QStringLiteral("Value is out of valid range! Value must be less than cook time\nand less than shake 2 time");
inline const QString shake2AboveShake1 =
    QStringLiteral("Value is out of valid range! Value must be less than cook time\nand more than shake 1 time");
