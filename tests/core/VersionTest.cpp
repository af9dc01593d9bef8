#include "Version.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The display form is made by the build from the plain version: both must name the same version.
TEST(Version, DisplayFormPadsEachPartOfThePlainVersion)
{
    const QStringList parts = QString::fromLatin1(ZK4_VERSION).split(u'.');
    ASSERT_EQ(parts.size(), 3);
    const QString display = QStringLiteral("%1.%2.%3")
                                .arg(parts[0].toInt(), 2, 10, QLatin1Char('0'))
                                .arg(parts[1].toInt(), 2, 10, QLatin1Char('0'))
                                .arg(parts[2].toInt(), 3, 10, QLatin1Char('0'));
    EXPECT_EQ(QString::fromLatin1(ZK4_VERSION_DISPLAY), display);
    EXPECT_EQ(QString::fromLatin1(ZK4_VERSION_TEXT), QStringLiteral("Version ") + display);
}
