#pragma once

// Conversions between a stored time (whole seconds), the time text the user reads and the time-of-day value
// the time editor holds, and the suffix written after a temperature.

#include <QDateTime>
#include <QString>
#include <cstdint>

// The stored seconds as a time of day on the current local date. 65535 s is 18:12:15, so every stored time
// is a valid time of day. The value is marked UTC: the date serves only the time editor, and a local time
// would be invalid inside the hour a daylight-saving change skips.
QDateTime Utility_getTimeValue(std::uint16_t seconds);

// mm:ss below one hour, hh:mm:ss from one hour on, every field two digits at least.
QString Utility_getTimeString(const QDateTime& value);
QString Utility_getTimeString(std::uint16_t seconds);

// The time of day as seconds since midnight, 0 to 86399; a value without a time counts as midnight. It is
// deliberately not cut to 16 bits: the range checks must see a value above 65535 to refuse it.
int Utility_getTimeSeconds(const QDateTime& value);

// "°C" when tempUnit is 0, "°F" for every other value.
QString Utility_getTempUnitSuffix(std::uint8_t tempUnit);
