// Whatever a file or a command line holds, no command lets it reach the terminal raw: a name, a key, a cell or a
// path with an escape sequence, a carriage return or a bidirectional override comes out escaped, on every line
// of standard output and standard error, in the results and in the refusals alike.
#include "CliRun.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace Qt::StringLiterals;

// Erases the line above, sets the window title, overprints, rings, reverses the line, breaks it, ends a C string.
const QString hostile = u"\x1b[1A\x1b[2K\x1b]0;owned\x07ok\rEVIL\b\u202Etxt\u2028\u009b2J"_s + QChar(0) + u"!"_s;

// Checked here by its own list, not by the function under test.
bool reachesTheTerminalRaw(char32_t c)
{
    return (c < 0x20 && c != '\n') || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F;
}

void expectNothingRaw(const CliRun& run, const QString& what)
{
    for (const auto& [stream, text] : {std::pair("stdout", run.out), std::pair("stderr", run.err)})
        for (const char32_t c : text.toUcs4())
            EXPECT_FALSE(reachesTheTerminalRaw(c))
                << what.toStdString() << ": U+" << std::hex << uint(c) << " on " << stream << ":\n"
                << text.toStdString();
}

class HostileText : public Cli
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(runCli({"new", path("menu.cbr")}).status, 0);
        json = runCli({"dump", path("menu.cbr")}).out;
    }

    // The JSON with a text replaced, the hostile one written as JSON writes it.
    QString withText(const QString& from, const QString& to) const
    {
        EXPECT_TRUE(json.contains(from)) << from.toStdString();
        return QString(json).replace(from, to);
    }

    QString jsonString(const QString& text) const
    {
        return QString::fromUtf8(QJsonDocument(QJsonObject{{"s", text}}).toJson(QJsonDocument::Compact))
            .mid(5)
            .chopped(1);
    }

    QString json;
};

TEST_F(HostileText, NoCommandPrintsAControlCharacterOfItsInput)
{
    // Names that keep within their fields, the NUL aside (a name's text cannot hold one).
    const QString name = QString(hostile).remove(QChar(0)).left(12);
    writeBytes("names.json", withText(u"\"English\": \"French\\nFries\""_s, u"\"English\": "_s + jsonString(name))
                                 .replace(u"\"English\": \"ALL RECIPE\""_s, u"\"English\": "_s + jsonString(name))
                                 .toUtf8());
    writeBytes("key.json",
               withText(u"\"cookTemp\": 335"_s, jsonString(hostile) + u": 1, \"cookTemp\": 335"_s).toUtf8());
    writeBytes(
        "long.json",
        withText(u"\"English\": \"French\\nFries\""_s, u"\"English\": "_s + jsonString(hostile.repeated(5))).toUtf8());
    writeBytes("syntax.json", (u"{\"a\": t"_s + QString(hostile).remove(QChar(0))).toUtf8());
    const QString picture = path(QString(hostile).remove(QChar(0)).remove(u'/') + u".png"_s);
    writeBytes("picture.json",
               withText(u"\"index\": 0,"_s, u"\"index\": 0, \"file\": "_s + jsonString(picture) + u","_s)
                   .replace(QRegularExpression(u"\"pixels\": \"[0-9a-f]+\""_s), u"\"sha256\": \"\""_s)
                   .toUtf8());
    writeBytes("header.csv", (u"kind,"_s + hostile + u",English\r\n"_s).toUtf8());
    writeBytes("kind.csv", (u"kind,number,English,French,FrenchCanadian,Spanish,Portuguese,German,Korean,Russian,"
                            u"Italian,Katakana\r\n"_s +
                            hostile + u",1,,,,,,,,,,\r\n"_s)
                               .toUtf8());
    const QString badPath = path(QString(hostile).remove(QChar(0)).remove(u'/'));
    ASSERT_EQ(runCli({"build", path("names.json"), "-o", path("names.cbr")}).status, 0);
    writeBytes("copy.cbr", readBytes("menu.cbr"));
    ASSERT_TRUE(QFile::rename(path("copy.cbr"), badPath + u".cbr"_s));

    const QStringList runs[] = {
        {"build", path("names.json"), "-o", path("out.cbr")},
        {"build", path("names.json"), "-o", path("out.cbr"), "--base", path("menu.cbr")},
        {"build", path("key.json"), "-o", path("out.cbr")},
        {"build", path("long.json"), "-o", path("out.cbr")},
        {"build", path("syntax.json"), "-o", path("out.cbr")},
        {"build", path("picture.json"), "-o", path("out.cbr")},
        {"build", path("names.json"), "-o", badPath + u"/out.cbr"_s},
        {"verify", "--strict", path("names.cbr"), badPath, badPath + u".cbr"_s},
        {"verify", "--strict", "--json", path("names.cbr"), badPath, badPath + u".cbr"_s},
        {"dump", path("names.cbr")},
        {"dump", badPath},
        {"diff", path("menu.cbr"), path("names.cbr")},
        {"diff", path("names.cbr"), badPath},
        {"names", "export", path("names.cbr"), "-o", badPath + u"/names.csv"_s},
        {"names", "import", path("header.csv"), path("menu.cbr"), "-o", path("out.cbr")},
        {"names", "import", path("kind.csv"), path("menu.cbr"), "-o", path("out.cbr")},
        {"names", "import", badPath, path("menu.cbr"), "-o", path("out.cbr")},
        {"chart", badPath + u".cbr"_s, "-o", badPath + u"/chart.pdf"_s},
        {"chart", badPath, "-o", path("chart.pdf")},
        {"new", badPath + u"/new.cbr"_s},
        {hostile},
        {"verify", u"--"_s + hostile},
    };
    for (const QStringList& arguments : runs) {
        const CliRun run = runCli(arguments);
        expectNothingRaw(run, arguments.join(u' '));
        EXPECT_FALSE(run.out.isEmpty() && run.err.isEmpty()) << arguments.join(u' ').toStdString();
    }
}

} // namespace
