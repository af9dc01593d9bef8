// File, Recent Files: the menu files opened or saved last, each opened as Open opens it.

#include "RegularFile.h"
#include "UserDialogs.h"
#include "frmMain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

void frmMain::msiRecentFiles_AboutToShow()
{
    msiRecentFiles->clear();
    const QStringList files = recentFiles.files();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& fileName = files.at(i);
        // The number is the access key; an ampersand in the path must show as itself.
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(
            QDir::toNativeSeparators(fileName).replace(u'&', QStringLiteral("&&")));
        QAction* action = msiRecentFiles->addAction(text);
        action->setEnabled(QFileInfo(fileName).isFile());
        connect(action, &QAction::triggered, this, [this, fileName] { msiRecentFile_Click(fileName); });
    }
    if (files.isEmpty())
        msiRecentFiles->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

void frmMain::msiRecentFile_Click(const QString& fileName)
{
    // Gone since the menu was shown: say so and forget it, and leave the library as it is.
    if (!QFileInfo::exists(fileName)) {
        dialogs.message(this, ZK4File_missingMessage(fileName), QString(), UserDialogs::Icon::None,
                        UserDialogs::Buttons::Ok);
        recentFiles.remove(fileName);
        return;
    }
    openChosenMenuFile(fileName);
}
