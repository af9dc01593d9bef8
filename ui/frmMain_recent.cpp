// File, Recent Files: the menu files opened or saved last, each opened as Open opens it.

#include "RegularFile.h"
#include "UserDialogs.h"
#include "frmMain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

namespace {

// About sixty characters: a deep path would otherwise make the menu as wide as the screen.
constexpr int widestPathInCharacters = 60;

// The path as the menu shows it: the folders cut in the middle where they are too long, the file name always whole.
QString shownPath(const QString& fileName, const QFontMetrics& metrics)
{
    const QString path = QDir::toNativeSeparators(fileName);
    const int widest = metrics.averageCharWidth() * widestPathInCharacters;
    if (metrics.horizontalAdvance(path) <= widest)
        return path;
    const QString name = QDir::separator() + QFileInfo(fileName).fileName();
    const QString folder = QDir::toNativeSeparators(QFileInfo(fileName).path());
    return metrics.elidedText(folder, Qt::ElideMiddle, std::max(0, widest - metrics.horizontalAdvance(name))) + name;
}

} // namespace

void frmMain::msiRecentFiles_AboutToShow()
{
    msiRecentFiles->clear();
    msiRecentFiles->setToolTipsVisible(true);
    const QStringList files = recentFiles.files();
    const QFontMetrics metrics(msiRecentFiles->font());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& fileName = files.at(i);
        // The number is the access key; an ampersand in the path must show as itself. A file that is gone stays
        // choosable, so that choosing it can say so and take it off the list.
        const QString text =
            QStringLiteral("&%1 %2").arg(i + 1).arg(shownPath(fileName, metrics).replace(u'&', QStringLiteral("&&")));
        QAction* action = msiRecentFiles->addAction(text);
        action->setToolTip(QDir::toNativeSeparators(fileName));
        connect(action, &QAction::triggered, this, [this, fileName] { msiRecentFile_Click(fileName); });
    }
    if (files.isEmpty()) {
        msiRecentFiles->addAction(QStringLiteral("(none)"))->setEnabled(false);
        return;
    }
    msiRecentFiles->addSeparator();
    QAction* clear = msiRecentFiles->addAction(QStringLiteral("&Clear Recent Files"));
    clear->setObjectName(QStringLiteral("msiClearRecentFiles"));
    connect(clear, &QAction::triggered, this, [this] { recentFiles.clear(); });
}

void frmMain::msiRecentFile_Click(const QString& fileName)
{
    // Gone: say so and why it leaves the list, and leave the library as it is.
    if (!QFileInfo::exists(fileName)) {
        dialogs.message(
            this, ZK4File_missingMessage(fileName) + QStringLiteral("\nThe file is taken off the Recent Files list."),
            QString(), UserDialogs::Icon::None, UserDialogs::Buttons::Ok);
        recentFiles.remove(fileName);
        return;
    }
    openChosenMenuFile(fileName);
}
