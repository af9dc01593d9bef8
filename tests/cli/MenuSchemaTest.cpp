// docs/menu.schema.json holds what dump prints, so the two cannot drift apart: it is checked with Debian's
// python3-jsonschema against the dumps of the built-in library and of seeded random libraries (odd bytes,
// every picture count, pictures embedded or written to files), and it refuses a dump that has drifted.
#include "CliRun.h"
#include "LibraryFixture.h"
#include "MenuFile.h"
#include "QtPrinters.h"
#include "RandomLibrary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Validation
{
    // Stays -1 when the validator could not start or did not finish in time, so it matches neither
    // the 0 nor the 1 that the tests expect.
    int status = -1;
    QString output;
};

class MenuSchema : public Cli
{
protected:
    // Writes the dump of menu, with the dump options given, to name.
    void dump(const QString& menu, const QString& name, const QStringList& options = {})
    {
        const CliRun run = runCli(QStringList{u"dump"_s} + options + QStringList{path(menu)});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        writeBytes(name, run.out.toUtf8());
        dumps.append(path(name));
    }

    Validation validate(const QStringList& files) const
    {
        QProcess python;
        // Standard error joins the output, so the empty output expected for good dumps also rules
        // out Python warnings and tracebacks.
        python.setProcessChannelMode(QProcess::MergedChannels);
        python.start(QStringLiteral(ZK4_PYTHON3),
                     QStringList{QStringLiteral(ZK4_VALIDATE_SCHEMA), QStringLiteral(ZK4_MENU_SCHEMA)} + files);
        // Two minutes, in milliseconds, instead of Qt's default of 30 seconds. On a timeout the
        // return destroys the QProcess, which kills the validator.
        if (!python.waitForFinished(120000))
            return {};
        return {python.exitCode(), QString::fromUtf8(python.readAll())};
    }

    QStringList dumps;
};

TEST_F(MenuSchema, HoldsTheDumpOfEveryLibrary)
{
    ASSERT_EQ(runCli({"new", path(u"built-in.cbr"_s)}).status, 0);
    dump(u"built-in.cbr"_s, u"built-in.json"_s);
    dump(u"built-in.cbr"_s, u"built-in-pictures.json"_s, {u"--pictures"_s, path(u"pictures"_s)});
    for (quint32 seed = 1; seed <= 8; ++seed) {
        // A fixed seed gives the same library in each run. The calls below draw from this one
        // generator, so changing their order or number changes what the later ones make.
        QRandomGenerator random(seed);
        randomLibrary(random);
        if (seed % 2 == 0)
            randomOddities(random);
        const QString menu = u"random-%1.cbr"_s.arg(seed);
        ASSERT_TRUE(ZK4MenuFile_writeFile(path(menu), randomPictures(random)).ok);
        dump(menu, u"random-%1.json"_s.arg(seed));
    }
    const Validation result = validate(dumps);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, QString());
}

TEST_F(MenuSchema, RefusesADumpThatHasDrifted)
{
    ASSERT_EQ(runCli({"new", path(u"built-in.cbr"_s)}).status, 0);
    dump(u"built-in.cbr"_s, u"built-in.json"_s);
    const QJsonObject good = QJsonDocument::fromJson(readBytes(u"built-in.json"_s)).object();
    const auto drifted = [&](const QString& name, const std::function<void(QJsonObject&)>& change) {
        QJsonObject document = good;
        change(document);
        writeBytes(name, QJsonDocument(document).toJson());
        return path(name);
    };
    // Qt's JSON accessors toArray and toObject return copies, so the changed product must be put
    // back into the array and the array into the document, or the change is lost.
    const auto changeProduct = [](QJsonObject& document, const std::function<void(QJsonObject&)>& change) {
        QJsonArray products = document[u"products"_s].toArray();
        QJsonObject product = products[0].toObject();
        change(product);
        products[0] = product;
        document[u"products"_s] = products;
    };
    const QStringList files = {
        drifted(u"renamed.json"_s,
                [&](QJsonObject& d) {
                    // take removes the old key and returns its value, so the product lacks
                    // cookTemp and has a key of another name instead.
                    changeProduct(d, [](QJsonObject& p) { p[u"cookTemperature"_s] = p.take(u"cookTemp"_s); });
                }),
        drifted(u"wide.json"_s,
                [&](QJsonObject& d) { changeProduct(d, [](QJsonObject& p) { p[u"cookTemp"_s] = 70000; }); }),
        drifted(u"no-groups.json"_s, [](QJsonObject& d) { d.remove(u"groups"_s); }),
    };
    const Validation result = validate(files);
    EXPECT_EQ(result.status, 1);
    // The status is one number for three files, so each path is looked up in the output; otherwise
    // an accepted file could hide behind a refused one.
    for (const QString& file : files)
        EXPECT_TRUE(result.output.contains(file + u": "_s)) << file.toStdString() << '\n'
                                                            << result.output.toStdString();
}

} // namespace
