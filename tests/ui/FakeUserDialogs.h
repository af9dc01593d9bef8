#pragma once

// The dialogs of a test: every message is recorded as shown and answered from a script, so a test asserts the
// exact texts and never blocks on a modal.

#include "UserDialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

struct RecordedMessage
{
    QString text;
    QString caption;
    UserDialogs::Icon icon = UserDialogs::Icon::None;
    UserDialogs::Buttons buttons = UserDialogs::Buttons::Ok;

    bool operator==(const RecordedMessage&) const = default;
};

void PrintTo(const RecordedMessage& message, std::ostream* out);

// The message shapes the editor uses.
RecordedMessage warningMessage(const QString& text);
RecordedMessage plainMessage(const QString& text);
RecordedMessage questionMessage(const QString& text, const QString& caption, UserDialogs::Buttons buttons);

class FakeUserDialogs : public UserDialogs
{
public:
    // What becomes of the window's activation while a box is up. A window manager gives it back when the box
    // closes; without one (and under some compositors) nothing does, and focus changes in the window then do
    // nothing.
    enum class Activation
    {
        // The scripted box never takes the activation: the window stays as it was.
        Kept,
        // The box takes the activation as it opens, and nothing gives it back when it closes.
        NotGivenBack,
    };
    Activation activation = Activation::Kept;

    Answer message(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons) override;
    QString openFile(QWidget* parent, const QString& title, const QString& filter) override;
    QStringList openFiles(QWidget* parent, const QString& title, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& defaultSuffix) override;
    std::unique_ptr<UserProgress> progress(QWidget* parent, const QString& text, int maximum,
                                           std::function<void()> canceled) override;
    void report(QWidget* parent, const QString& text, const QStringList& lines, const QString& caption) override;
    // Prints to the next PDF file of printAnswers, as a printer chosen in the dialog would print; cancelled when
    // there is none.
    bool print(QWidget* parent, QPrinter& printer) override;

    // Every message shown so far, oldest first.
    QList<RecordedMessage> messages;
    // The answers to the next messages; when it runs dry, a message is answered with its first button.
    QQueue<Answer> answers;
    // The paths the next file dialogs choose; when one runs dry, the dialog is cancelled.
    QQueue<QString> openFileAnswers;
    QQueue<QStringList> openFilesAnswers;
    QQueue<QString> saveFileAnswers;
    // The title and the filter each file dialog was shown with, in order, and the default suffix of each save
    // dialog.
    QStringList fileDialogTitles;
    QStringList fileFilters;
    QStringList defaultSuffixes;
    // Each progress window asked for: its text and maximum, and every value it was given.
    struct ProgressRecord
    {
        QString text;
        int maximum = 0;
        QList<int> values;
    };
    QList<ProgressRecord> progressWindows;
    // The next progress window presses Cancel once it has been given this value; -1 never.
    int cancelProgressAt = -1;
    // Runs each time a progress window is given a value, while the work it shows goes on: what a user does meanwhile.
    std::function<void(int value)> whileInProgress;
    QQueue<QString> printAnswers;
    // How often the print dialog was shown.
    int printDialogs = 0;

    // Each report shown: its text, caption and lines.
    struct ReportRecord
    {
        QString text;
        QString caption;
        QStringList lines;
    };
    QList<ReportRecord> reports;

    bool allAnswersUsed() const;

private:
    void openBox();
};
