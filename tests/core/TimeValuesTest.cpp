/*
 * Checks the conversions between a time stored as 16-bit seconds, a QDateTime and the text shown
 * for it, and the suffix for a temperature unit. Tables pin chosen values, and one shared helper
 * walks the whole 16-bit range there and back. That helper runs twice: in the process's own time
 * zone, and in one whose clocks change today, set up by a guard object that must outlive the walk.
 */
#include "TimeValues.h"

#include <QByteArray>
#include <QDate>
#include <QTime>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct TimeCase
{
    std::uint16_t seconds;
    QTime time;
    QString text;
};

TEST(TimeValuesTest, StoredSecondsToTimeOfDayAndText)
{
    // Hours appear in the text only from 3600 on: 3599 gives 59:59 and 3600 gives 01:00:00. The
    // largest stored value, 65535, is 18 h (64800) plus 12 min 15 s (735).
    const TimeCase cases[] = {
        {0, QTime(0, 0, 0), u"00:00"_s},         {9, QTime(0, 0, 9), u"00:09"_s},
        {90, QTime(0, 1, 30), u"01:30"_s},       {3599, QTime(0, 59, 59), u"59:59"_s},
        {3600, QTime(1, 0, 0), u"01:00:00"_s},   {5940, QTime(1, 39, 0), u"01:39:00"_s},
        {36000, QTime(10, 0, 0), u"10:00:00"_s}, {65535, QTime(18, 12, 15), u"18:12:15"_s},
    };
    for (const TimeCase& item : cases) {
        const QDateTime value = Utility_getTimeValue(item.seconds);
        EXPECT_EQ(value.time(), item.time) << item.seconds;
        EXPECT_EQ(Utility_getTimeString(value), item.text) << item.seconds;
        EXPECT_EQ(Utility_getTimeString(item.seconds), item.text) << item.seconds;
    }
}

TEST(TimeValuesTest, TimeOfDayToFullSeconds)
{
    // Seconds of a whole day need more than 16 bits: 18:12:16 is 65536, which a 16-bit result
    // would turn into 0. QDateTime takes a null QTime on a valid date as midnight, hence 0.
    const std::pair<QTime, int> cases[] = {
        {QTime(19, 0, 0), 68400}, {QTime(18, 12, 16), 65536}, {QTime(23, 59, 59), 86399}, {QTime(), 0}};
    for (const auto& [time, seconds] : cases) {
        EXPECT_EQ(Utility_getTimeSeconds(QDateTime(QDate(2024, 1, 1), time)), seconds) << time.toString().toStdString();
    }
    EXPECT_EQ(Utility_getTimeString(QDateTime(QDate(2024, 1, 1), QTime(23, 59, 59))), u"23:59:59"_s);
}

// Every stored time must come back unchanged, and as a valid value the time editor will take.
void expectEveryStoredTimeRoundTrips()
{
    const QDate before = QDate::currentDate();
    int failures = 0;
    // The counter is an int because a 16-bit one would wrap from 65535 to 0 and the loop would
    // never end.
    for (int s = 0; s <= 0xFFFF; ++s) {
        const auto seconds = static_cast<std::uint16_t>(s);
        const QDateTime value = Utility_getTimeValue(seconds);
        // Failures are all counted, but only the first five are printed.
        if ((!value.isValid() || Utility_getTimeSeconds(value) != seconds) && ++failures <= 5) {
            ADD_FAILURE() << seconds << " s: valid " << value.isValid() << ", time "
                          << value.time().toString().toStdString();
        }
    }
    EXPECT_EQ(failures, 0);
    const QDate date = Utility_getTimeValue(0).date();
    // Midnight may pass during the walk, so the date may be that of its start or of its end.
    EXPECT_TRUE(date == before || date == QDate::currentDate()) << date.toString(Qt::ISODate).toStdString();
}

TEST(TimeValuesTest, EveryStoredTimeRoundTrips)
{
    expectEveryStoredTimeRoundTrips();
}

// Sets the process's time zone for one test and puts the old one back.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const QByteArray& zone)
    {
        // Copied at once, since changing the environment may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("TZ")) {
            previous = QByteArray(old);
        }
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous) {
            qputenv("TZ", *previous);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Empty when TZ was not set, which is not the same as set to an empty string: the destructor
    // then unsets it.
    std::optional<QByteArray> previous;
};

TEST(TimeValuesTest, EveryStoredTimeRoundTripsOnADaylightSavingChangeDay)
{
    // A zone whose clocks jump from 01:00 to 02:00 today, so the times of that hour do not exist locally.
    const int today = QDate::currentDate().dayOfYear() - 1;
    // The rule counts days from 0, hence the 1 taken off above. On day 60 it reads
    // STD0DST-1,60/1,240/1, so a stored 5400 (01:30:00) falls in the skipped hour. The remainder
    // keeps the end within the year: day 200 gives 15.
    const ScopedTimeZone zone("STD0DST-1," + QByteArray::number(today) + "/1," +
                              QByteArray::number((today + 180) % 365) + "/1");
    expectEveryStoredTimeRoundTrips();
}

TEST(TimeValuesTest, TemperatureUnitSuffix)
{
    const std::pair<std::uint8_t, QString> cases[] = {
        {0, u"\u00B0C"_s}, {1, u"\u00B0F"_s}, {2, u"\u00B0F"_s}, {255, u"\u00B0F"_s}};
    for (const auto& [tempUnit, suffix] : cases) {
        EXPECT_EQ(Utility_getTempUnitSuffix(tempUnit), suffix) << int(tempUnit);
    }
}

} // namespace
