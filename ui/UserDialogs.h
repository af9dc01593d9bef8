#pragma once

// Every message box and file dialog of the editor goes through this interface, so that tests can
// answer them from a script and nothing ever blocks a test.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// A progress window over a long task; it goes when this object does.
class UserProgress
{
public:
    virtual ~UserProgress() = default;
    // How many of the task's steps are done.
    virtual void setValue(int value) = 0;
};

class UserDialogs
{
public:
    enum class Icon
    {
        None,
        Warning
    };
    enum class Buttons
    {
        Ok,
        YesNo,
        YesNoCancel
    };
    enum class Answer
    {
        Ok,
        Yes,
        No,
        Cancel
    };

    virtual ~UserDialogs() = default;

    // A modal message; an empty caption is a window without a title.
    virtual Answer message(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                           Buttons buttons) = 0;
    // Each returns the chosen path(s), or nothing when the user cancels. `title` names what the dialog is for; an
    // empty one leaves the dialog's own ("Open", "Save As"). `filter` is in Qt's form, e.g.
    // "ZK4 CBR Files (*.cbr *.CBR)": GTK's file chooser matches patterns case-sensitively, so each names both cases.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter) = 0;
    virtual QStringList openFiles(QWidget* parent, const QString& title, const QString& filter) = 0;
    // `defaultSuffix` (without its dot) is added to a typed name that has no extension of its own.
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& defaultSuffix) = 0;
    // A modal progress window with a Cancel button over a task of `maximum` steps. It shows only once the task
    // has taken half a second, so a short task shows nothing; Cancel calls `canceled`.
    virtual std::unique_ptr<UserProgress> progress(QWidget* parent, const QString& text, int maximum,
                                                   std::function<void()> canceled) = 0;
    // A modal report: text above a list of lines the user can scroll, select and copy; OK, Enter or Escape close it.
    virtual void report(QWidget* parent, const QString& text, const QStringList& lines, const QString& caption) = 0;
    // The print dialog, which sets up printer; true when the user chose to print.
    virtual bool print(QWidget* parent, QPrinter& printer) = 0;
};
