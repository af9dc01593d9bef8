#pragma once

// Dialogs that answer nothing: start-up shows none unless DefaultMenu.cbr is damaged, and a benchmark must
// never wait for a person.

#include "UserDialogs.h"

class StartupDialogs : public UserDialogs
{
public:
    Answer message(QWidget*, const QString&, const QString&, Icon, Buttons) override { return Answer::Ok; }
    QString openFile(QWidget*, const QString&, const QString&) override { return {}; }
    QStringList openFiles(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    bool print(QWidget*, QPrinter&) override { return false; }
    std::unique_ptr<UserProgress> progress(QWidget*, const QString&, int, std::function<void()>) override
    {
        return std::make_unique<SilentProgress>();
    }
    void report(QWidget*, const QString&, const QStringList&, const QString&) override {}

private:
    struct SilentProgress : UserProgress
    {
        void setValue(int) override {}
    };
};
