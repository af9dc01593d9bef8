#include "Crc16.h"

#include "FailDevice.h"
#include "RecordIo.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

uint16_t byteLoop(const std::vector<unsigned char>& bytes)
{
    unsigned crc = 0xFFFF;
    for (unsigned char b : bytes)
        crc = l_Crc16Table[(b ^ crc) & 0xFF] ^ (crc >> 8);
    return static_cast<uint16_t>(crc);
}

TEST(Crc16, CheckValues)
{
    EXPECT_EQ(Utility_getCRC16("123456789", 9), 0x4B37);
    EXPECT_EQ(Utility_getCRC16("", 0), 0xFFFF);
    const std::array<unsigned char, 192> lane{};
    EXPECT_EQ(Utility_getCRC16(lane.data(), lane.size()), 0x1E84);
}

// The sliced loop must agree with the plain table loop for every length and alignment.
TEST(Crc16, AgreesWithTheByteLoopForEveryLengthAndOffset)
{
    QRandomGenerator random(7);
    std::vector<unsigned char> bytes(9818 + 16);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(random.bounded(256));
    for (std::size_t offset = 0; offset < 8; ++offset)
        for (std::size_t length : {0, 1, 7, 8, 9, 15, 16, 17, 638, 2290, 9816}) {
            const std::vector<unsigned char> range(bytes.begin() + offset, bytes.begin() + offset + length);
            ASSERT_EQ(Utility_getCRC16(range.data(), static_cast<uint16_t>(length)), byteLoop(range))
                << "length " << length << " offset " << offset;
        }
}

TEST(RecordIo, ZeroLengthTouchesNothing)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    char byte = 'x';
    EXPECT_TRUE(Utility_fileWriteRecord(&byte, 0, buffer));
    EXPECT_TRUE(Utility_fileReadRecord(&byte, 0, buffer));
    EXPECT_EQ(buffer.size(), 0);
    EXPECT_EQ(byte, 'x');
}

TEST(RecordIo, ShortReadFailsAndKeepsTheBytesThatArrived)
{
    QBuffer buffer;
    buffer.setData("abc", 3);
    buffer.open(QIODevice::ReadOnly);
    char target[6] = "-----";
    EXPECT_FALSE(Utility_fileReadRecord(target, 5, buffer));
    EXPECT_STREQ(target, "abc--");
}

TEST(RecordIo, FailedWriteReportsFalse)
{
    FailDevice device(4);
    device.open(QIODevice::WriteOnly);
    EXPECT_TRUE(Utility_fileWriteRecord("abcd", 4, device));
    EXPECT_FALSE(Utility_fileWriteRecord("e", 1, device));
    EXPECT_EQ(device.data(), QByteArray("abcd"));
}

} // namespace
