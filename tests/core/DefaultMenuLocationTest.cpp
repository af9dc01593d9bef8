/*
 * Checks where the default menu is looked for: ZK4Menus_findDefaultMenu gets a list of folders and
 * returns the first regular file of the right name, and ZK4Menus_defaultMenuFolders supplies that
 * list. The lookup tests fill two folders from a table of cases, with make putting a file, a
 * folder, a FIFO or nothing at the path. The last test redirects the data folders through
 * environment variables and uses both functions together.
 */
#include "DefaultMenuLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {

enum class Entry
{
    Nothing,
    File,
    Folder,
#ifndef _WIN32
    Fifo
#endif
};

// Creates the folder and puts the entry there under the name DefaultMenu.cbr. It returns void
// because GoogleTest's ASSERT macros need that.
void make(const QString& folder, Entry entry)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(u"DefaultMenu.cbr"_s);
    switch (entry) {
    case Entry::Nothing:
        break;
    case Entry::File: {
        QFile file(path);
        // Opening for writing is enough to create the file; it stays empty and is closed at the
        // end of the block.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        break;
    }
    case Entry::Folder:
        ASSERT_TRUE(QDir().mkpath(path));
        break;
#ifndef _WIN32
    case Entry::Fifo:
        // Nobody writes to this FIFO, so a lookup that opened it for reading would block and hang
        // the test.
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
#endif
    }
}

struct LookupCase
{
    const char* name;
    Entry first;
    Entry second;
    int found; // 0: the first folder's, 1: the second's, -1: none
};

void PrintTo(const LookupCase& c, std::ostream* out)
{
    *out << c.name;
}

const LookupCase lookupCases[] = {
    {"BesideTheProgramWins", Entry::File, Entry::File, 0},
    {"DataFolderWhenNoneBeside", Entry::Nothing, Entry::File, 1},
    {"FolderOfThatNameIsPassedOver", Entry::Folder, Entry::File, 1},
#ifndef _WIN32
    {"FifoIsNeverOpened", Entry::Fifo, Entry::File, 1},
    {"None", Entry::Nothing, Entry::Fifo, -1},
#else
    {"None", Entry::Nothing, Entry::Folder, -1},
#endif
};

class DefaultMenuLookup : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(DefaultMenuLookup, TakesTheFirstRegularFile)
{
    const LookupCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QStringList folders{root.filePath(u"program"_s), root.filePath(u"data"_s)};
    make(folders[0], c.first);
    make(folders[1], c.second);

    // A null QString stands for nothing found; QString's comparison treats it as equal to an empty
    // one.
    const QString expected = c.found < 0 ? QString() : QDir(folders[c.found]).filePath(u"DefaultMenu.cbr"_s);
    EXPECT_EQ(ZK4Menus_findDefaultMenu(folders), expected);
}

INSTANTIATE_TEST_SUITE_P(Folders, DefaultMenuLookup, ::testing::ValuesIn(lookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultMenuFolders, ProgramFolderThenTheUsersDataFolderThenTheSystems)
{
    // The program's folder and name come from the application object, as in the editor.
    int argc = 1;
    // QCoreApplication keeps references to argc and argv, so they are declared before it and
    // outlive it.
    char program[] = "zk4core_tests";
    char* argv[] = {program, nullptr};
    const QCoreApplication application(argc, argv);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Put back at the end, because the environment is shared by the whole process. A variable that
    // was unset comes back empty, which the XDG rules treat as unset.
    const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
    const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(u"user"_s)));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(home.filePath(u"system"_s)));

    const QString app = QCoreApplication::applicationName();
    const QStringList folders = ZK4Menus_defaultMenuFolders();
    EXPECT_EQ(folders, (QStringList{QCoreApplication::applicationDirPath(), home.filePath(u"user/"_s + app),
                                    home.filePath(u"system/"_s + app)}));

    // What the README tells users: a file in their own data folder is found by an installed editor.
    make(home.filePath(u"user/"_s + app), Entry::File);
    EXPECT_EQ(ZK4Menus_findDefaultMenu(folders), home.filePath(u"user/"_s + app + u"/DefaultMenu.cbr"_s));

    qputenv("XDG_DATA_HOME", savedHome);
    qputenv("XDG_DATA_DIRS", savedDirs);
}

} // namespace
