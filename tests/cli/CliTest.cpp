#include "Cli.h"
#include "LibraryFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

struct CliRun
{
    int status;
    QString out;
    QString err;
};

CliRun runCli(QStringList arguments)
{
    arguments.prepend("zk4tabulo-cli");
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = zk4cli_run(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

class Cli : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(Cli, NewWritesTheFileTheEditorSavesForTheBuiltInLibrary)
{
    const CliRun run = runCli({"new", path("menu.cbr")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QFile file(path("menu.cbr"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.size(), 156072);
    EXPECT_EQ(bytes, defaultMenuBytes());
}

TEST_F(Cli, VerifyPrintsOneLinePerFileAndFailsWhenOneIsDamaged)
{
    ASSERT_EQ(runCli({"new", path("good.cbr")}).status, 0);
    QByteArray damaged = defaultMenuBytes();
    damaged[352 + 640 * 4 + 10] ^= 1;
    writeBytes("damaged.cbr", damaged);
    writeBytes("short.cbr", damaged.left(100));

    CliRun run = runCli({"verify", path("good.cbr")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, path("good.cbr") + ": ok (13 pictures, 3 groups)\n");

    run = runCli({"verify", path("good.cbr"), path("damaged.cbr"), path("short.cbr"), path("absent.cbr")});
    EXPECT_EQ(run.status, 1);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], path("damaged.cbr") + ": File read failed. Product# 5 CRC error!");
    EXPECT_EQ(lines[2], path("short.cbr") + ": File read failed. The file is shorter than its 336-byte header.");
    EXPECT_EQ(lines[3], path("absent.cbr") + ": No such file or directory");
}

TEST_F(Cli, DumpShowsTheLibraryAsJson)
{
    ASSERT_EQ(runCli({"new", path("menu.cbr")}).status, 0);
    const CliRun run = runCli({"dump", path("menu.cbr")});
    ASSERT_EQ(run.status, 0);
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(root["images"].toInt(), 13);
    EXPECT_EQ(root["config"]["tempUnit"].toInt(), 1);
    EXPECT_EQ(root["config"]["reserved339"].toString(), "00 0a 00 01 02 03 04 05 06 07 08 09");
    const QJsonArray products = root["products"].toArray();
    ASSERT_EQ(products.size(), 40);
    EXPECT_EQ(products[0]["cookTemp"].toInt(), 335);
    EXPECT_EQ(products[0]["names"]["English"].toString(), "French\nFries");
    EXPECT_EQ(products[39]["productSlot"].toInt(), 39);
    EXPECT_EQ(root["groups"]["groupCount"].toInt(), 3);
    EXPECT_EQ(root["groups"]["names"]["English"][2].toString(), "LUNCH");
    EXPECT_EQ(root["groups"]["names"]["English"][0].toString(), "ALL RECIPE");
}

TEST_F(Cli, DumpOfADamagedFileFails)
{
    QByteArray damaged = defaultMenuBytes();
    damaged[5] ^= 1;
    writeBytes("damaged.cbr", damaged);
    const CliRun run = runCli({"dump", path("damaged.cbr")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err, path("damaged.cbr") + ": File read failed. Header CRC error!\n");
}

TEST_F(Cli, UsageErrorsExitWithTwo)
{
    for (const QStringList& arguments : {QStringList{}, QStringList{"verify"}, QStringList{"new"},
                                         QStringList{"dump", "a", "b"}, QStringList{"frobnicate"}}) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("Usage: zk4tabulo-cli"));
    }
    EXPECT_EQ(runCli({"--version"}).out, "zk4tabulo-cli 04.00.012\n");
    EXPECT_EQ(runCli({"--help"}).status, 0);
}

} // namespace
