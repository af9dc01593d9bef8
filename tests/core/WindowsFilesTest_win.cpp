// Saving and opening menu files on Windows: device names, files other programs hold open, what ReplaceFileW keeps,
// names outside the ANSI code page.

#include "DefaultMenuLocation.h"
#include "LibraryFixture.h"
#include "MenuFileOnDisk.h"
#include "RegularFile.h"
#include "SystemMessage_win.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <windows.h>

using namespace Qt::StringLiterals;

namespace {

// Wine's ntdll exports its version; Windows' does not.
bool underWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

class WindowsFiles : public MenuFileOnDisk
{
protected:
    QStringList filesIn() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

TEST_F(WindowsFiles, DeviceNamesAreRefusedWithAnyExtensionInAnyFolder)
{
    const QString devices[] = {u"CON"_s,      u"nul"_s,        u"NUL.cbr"_s,    u"aux.menu.cbr"_s, u"Prn.csv"_s,
                               u"com1.cbr"_s, u"LPT9"_s,       u"COM\u00B9"_s,  u"con .cbr"_s,     u"CONOUT$"_s,
                               u"nul:x"_s,    u"\\\\.\\NUL"_s, u"\\\\.\\COM1"_s};
    for (const QString& name : devices) {
        const QString target = name.startsWith(u'\\') ? name : path(name);
        SCOPED_TRACE(target.toStdString());
        EXPECT_TRUE(ZK4File_existsButNotRegular(target));
        QFile file(target);
        const Result<RegularFileOpen> opened = ZK4File_openRegularForReading(file);
        EXPECT_EQ(opened.failure, RegularFileOpen::NotRegular);
        EXPECT_EQ(opened.message, file.fileName() + u": not a regular file"_s);
        const MenuWriteResult saved = saveDefault(target);
        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(saved.message, target + u": not a regular file"_s);
    }
    EXPECT_TRUE(filesIn().isEmpty());

    // Names that only begin or end like a device are files like any other.
    const QString files[] = {u"CONSOLE.cbr"_s, u"nul_menu.cbr"_s, u"COM10.cbr"_s, u"LPT.cbr"_s, u"xcon.cbr"_s};
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(saveDefault(path(name)).ok);
        EXPECT_FALSE(ZK4File_existsButNotRegular(path(name)));
        EXPECT_EQ(contents(path(name)), defaultMenuBytes());
    }
    EXPECT_EQ(filesIn().size(), std::size(files)) << "no temporary file is left behind";
}

TEST_F(WindowsFiles, AFolderIsNotARegularFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"menu.cbr"_s));
    EXPECT_TRUE(ZK4File_existsButNotRegular(path(u"menu.cbr"_s)));
    EXPECT_EQ(saveDefault(path(u"menu.cbr"_s)).message, path(u"menu.cbr"_s) + u": not a regular file"_s);
    EXPECT_FALSE(ZK4File_existsButNotRegular(path(u"absent.cbr"_s))) << "nothing there is for the open to tell";
}

// Another program has the file open: without FILE_SHARE_DELETE the file cannot be replaced and stays as it
// was, with the system's reason; with it, the save goes through.
TEST_F(WindowsFiles, AFileHeldOpenByAnotherProgramIsReplacedOnlyWhereItSharesDeletion)
{
    const QByteArray old("the old menu");
    for (const DWORD share : {DWORD(FILE_SHARE_READ), DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE)}) {
        SCOPED_TRACE(share);
        const QString target = path(u"menu.cbr"_s);
        put(target, old);
        const HANDLE holder = CreateFileW(QDir::toNativeSeparators(target).toStdWString().c_str(), GENERIC_READ, share,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        const MenuWriteResult saved = saveDefault(target);
        CloseHandle(holder);
        if (share & FILE_SHARE_DELETE) {
            EXPECT_TRUE(saved.ok) << saved.message.toStdString();
            EXPECT_EQ(contents(target), defaultMenuBytes());
        } else {
            EXPECT_FALSE(saved.ok);
            EXPECT_FALSE(saved.cause.isEmpty());
            EXPECT_FALSE(saved.cause.startsWith(u"Error "_s)) << "the system's own words";
            EXPECT_EQ(saved.message, saved.cause + u": "_s + QDir::toNativeSeparators(target));
            EXPECT_EQ(contents(target), old);
        }
        QStringList left = filesIn();
        // Wine's ReplaceFileW makes an empty rfXXXX.tmp of its own (GetTempFileNameW) and leaves it when it fails;
        // Windows' does not.
        if (underWine())
            left.removeIf([](const QString& name) { return name.startsWith(u"rf"_s) && name.endsWith(u".tmp"_s); });
        EXPECT_EQ(left, QStringList{u"menu.cbr"_s}) << "no temporary file is left behind";
        for (const QString& name : filesIn())
            QFile::remove(path(name));
    }
}

// ReplaceFileW gives the new file the old one's attributes; a new file is made as any other.
TEST_F(WindowsFiles, AReplacedFileKeepsItsAttributes)
{
    const QString fresh = path(u"new.cbr"_s);
    ASSERT_TRUE(saveDefault(fresh).ok);
    EXPECT_EQ(GetFileAttributesW(QDir::toNativeSeparators(fresh).toStdWString().c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);

    if (underWine())
        GTEST_SKIP() << "Wine's ReplaceFileW does not merge the replaced file's attributes";
    const QString target = path(u"menu.cbr"_s);
    const std::wstring native = QDir::toNativeSeparators(target).toStdWString();
    put(target, "old");
    ASSERT_TRUE(SetFileAttributesW(native.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(saveDefault(target).ok);
    EXPECT_EQ(contents(target), defaultMenuBytes());
    EXPECT_TRUE(GetFileAttributesW(native.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(filesIn(), (QStringList{u"menu.cbr"_s, u"new.cbr"_s}));
}

// The name reaches the system as UTF-16: Hangul, Katakana, Greek and a character beyond the BMP in one name, none
// of which the ANSI code page holds all of.
TEST_F(WindowsFiles, NamesOutsideTheCodePageAreSavedAndReadAsTheyAre)
{
    const QString name = u"메뉴 メニュー Ωμέγα \U0001F35F.cbr"_s;
    ASSERT_TRUE(saveDefault(path(name)).ok);
    EXPECT_EQ(filesIn(), QStringList{name});
    QList<QImage> images;
    const MenuReadResult read = ZK4MenuFile_readFile(path(name), images);
    EXPECT_TRUE(read.ok) << read.message.toStdString();
    EXPECT_EQ(images.size(), 13);
    ASSERT_TRUE(saveDefault(path(name)).ok) << "and replaced";
    EXPECT_EQ(filesIn(), QStringList{name});
}

TEST_F(WindowsFiles, AMissingFileIsToldInTheSystemsWordsWithItsWholePath)
{
    QList<QImage> images;
    const MenuReadResult read = ZK4MenuFile_readFile(path(u"absent.cbr"_s), images);
    EXPECT_EQ(read.failure, MenuReadFailure::OpenFailed);
    EXPECT_EQ(read.message, ZK4File_systemMessage(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(ZK4File_missingMessage(u"absent.cbr"_s),
              read.message + u": "_s + QDir::toNativeSeparators(QDir::current().absoluteFilePath(u"absent.cbr"_s)));
    const MenuWriteResult saved = saveDefault(path(u"no/such/folder/menu.cbr"_s));
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.cause, ZK4File_systemMessage(ERROR_PATH_NOT_FOUND));
}

// Nobody can put a file beside a program under Program Files, so the user's own copy is looked for in
// %APPDATA%\<program>, right after the program's folder.
TEST(WindowsDefaultMenu, BesideTheProgramThenInTheUsersApplicationData)
{
    int argc = 1;
    char name[] = "zk4core_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    application.setApplicationName(u"zk4tabulo"_s);
    const QStringList folders = ZK4Menus_defaultMenuFolders();
    ASSERT_GE(folders.size(), 2);
    EXPECT_EQ(folders[0], QCoreApplication::applicationDirPath());
    EXPECT_EQ(QDir::toNativeSeparators(folders[1]), qEnvironmentVariable("APPDATA") + u"\\zk4tabulo"_s);
}

} // namespace
