#pragma once

// The dialogs of the running program: Qt's message box, progress dialog and the platform's file dialogs, and a
// report window of our own.

#include "UserDialogs.h"

class QtUserDialogs final : public UserDialogs
{
public:
    Answer message(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons) override;
    QString openFile(QWidget* parent, const QString& title, const QString& filter) override;
    QStringList openFiles(QWidget* parent, const QString& title, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& defaultSuffix) override;
    std::unique_ptr<UserProgress> progress(QWidget* parent, const QString& text, int maximum,
                                           std::function<void()> canceled) override;
    void report(QWidget* parent, const QString& text, const QStringList& lines, const QString& caption) override;
    bool print(QWidget* parent, QPrinter& printer) override;
};
