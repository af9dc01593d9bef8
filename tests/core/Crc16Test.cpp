/*
 * Checks that two fast CRC-16 routines give the same result as a plain loop over the bytes, and
 * that the record functions handle empty, short and failed transfers. The parameterised fixture
 * runs the same tests on each routine and skips the carry-less one where the processor lacks the
 * instruction. Random input comes from fixed seeds, so a failure can be repeated.
 */
#include "Crc16.h"

#include "FailDevice.h"
#include "RecordIo.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The reference the routines are measured against. The low byte of the CRC, mixed with the input
// byte, picks a table entry, and the remaining bits move down by eight. There is no final
// inversion, so empty input returns the start value 0xFFFF.
uint16_t byteLoop(const std::vector<unsigned char>& bytes)
{
    unsigned crc = 0xFFFF;
    for (unsigned char b : bytes)
        crc = l_Crc16Table[(b ^ crc) & 0xFF] ^ (crc >> 8);
    return static_cast<uint16_t>(crc);
}

struct Crc16Path
{
    // Also the suffix of the test's name, as in Crc16/Crc16Paths.CheckValues/Sliced, so it has to
    // be free of spaces and punctuation.
    const char* name;
    uint16_t (*crc)(const void*, std::size_t);
};

// Without this, GoogleTest would print the raw bytes of the struct, which are only pointers.
void PrintTo(const Crc16Path& path, std::ostream* out)
{
    *out << path.name;
}

// Both routines run here whatever the processor: the carry-less one is skipped only where it would fault.
class Crc16Paths : public testing::TestWithParam<Crc16Path>
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running at all.
        if (GetParam().crc == zk4::crc16Carryless && !zk4::crc16CarrylessAvailable())
            GTEST_SKIP() << "this processor has no carry-less multiplication";
    }
};

std::vector<unsigned char> randomBytes(std::size_t size, quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<unsigned char> bytes(size);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(random.bounded(256));
    return bytes;
}

TEST_P(Crc16Paths, CheckValues)
{
    EXPECT_EQ(GetParam().crc("123456789", 9), 0x4B37);
    EXPECT_EQ(GetParam().crc("", 0), 0xFFFF);
    const std::array<unsigned char, 192> lane{};
    EXPECT_EQ(GetParam().crc(lane.data(), lane.size()), 0x1E84);
}

// Every length up to 1024 covers each count of whole 64-byte and 16-byte blocks with each tail; the offsets
// move the start across every alignment.
TEST_P(Crc16Paths, AgreesWithTheByteLoopForEveryLengthAndOffset)
{
    // The longest range is 1024 bytes from offset 63 at most, so it ends at 1087 of the 1088
    // bytes.
    const auto bytes = randomBytes(1024 + 64, 7);
    QRandomGenerator random(11);
    for (std::size_t length = 0; length <= 1024; ++length)
        for (std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{random.bounded(64u)}}) {
            const std::vector<unsigned char> range(bytes.begin() + offset, bytes.begin() + offset + length);
            ASSERT_EQ(GetParam().crc(bytes.data() + offset, length), byteLoop(range))
                << "length " << length << " offset " << offset;
        }
}

// Record sizes, the largest size the record interface takes, and runs of one byte value, where a folding
// constant that is off shows even when random bytes happen to cancel it.
TEST_P(Crc16Paths, AgreesWithTheByteLoopOnLargeBuffers)
{
    for (std::size_t length : {638, 2290, 9816, 65535}) {
        for (const auto& bytes : {randomBytes(length, static_cast<quint32>(length)),
                                  std::vector<unsigned char>(length, 0x00), std::vector<unsigned char>(length, 0xFF)})
            ASSERT_EQ(GetParam().crc(bytes.data(), bytes.size()), byteLoop(bytes))
                << "length " << length << " first byte " << int(bytes[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Crc16, Crc16Paths,
                         testing::Values(Crc16Path{"Sliced", zk4::crc16Sliced},
                                         Crc16Path{"Carryless", zk4::crc16Carryless}),
                         [](const testing::TestParamInfo<Crc16Path>& info) { return info.param.name; });

TEST(Crc16, RecordInterfaceAgreesWithTheByteLoop)
{
    const auto bytes = randomBytes(9816, 3);
    EXPECT_EQ(Utility_getCRC16(bytes.data(), static_cast<uint16_t>(bytes.size())), byteLoop(bytes));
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
    // Five dashes and a NUL: three of the five requested bytes arrive, and the dashes behind them
    // show that the rest was not touched.
    char target[6] = "-----";
    EXPECT_FALSE(Utility_fileReadRecord(target, 5, buffer));
    EXPECT_STREQ(target, "abc--");
}

TEST(RecordIo, FailedWriteReportsFalse)
{
    // The device takes four bytes, so the first write fills it and the next one has to fail.
    FailDevice device(4);
    device.open(QIODevice::WriteOnly);
    EXPECT_TRUE(Utility_fileWriteRecord("abcd", 4, device));
    EXPECT_FALSE(Utility_fileWriteRecord("e", 1, device));
    EXPECT_EQ(device.data(), QByteArray("abcd"));
}

} // namespace
