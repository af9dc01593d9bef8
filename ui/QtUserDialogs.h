#pragma once

// The dialogs of the running program: Qt's message box and the platform's file dialogs.

#include "UserDialogs.h"

class QtUserDialogs final : public UserDialogs
{
public:
    Answer message(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons) override;
    QString openFile(QWidget* parent, const QString& filter) override;
    QStringList openFiles(QWidget* parent, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& filter) override;
};
