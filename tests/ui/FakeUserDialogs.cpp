/*
 * Stands in for the user's dialogs in tests: each call is recorded, then answered at once from a
 * queue the test filled beforehand. An empty queue gives a default answer for a message and a
 * cancel for a file or print dialog. Boxes first go through openBox(), which can take the
 * activation from the window; progress windows do not. Progress is handed out as a separate object
 * that writes back into the dialogs' records, so the dialogs must outlive it.
 */
#include "FakeUserDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <utility>

namespace {

const char* iconName(UserDialogs::Icon icon)
{
    return icon == UserDialogs::Icon::Warning ? "Warning" : "None";
}

const char* buttonsName(UserDialogs::Buttons buttons)
{
    switch (buttons) {
    case UserDialogs::Buttons::Ok:
        return "Ok";
    case UserDialogs::Buttons::YesNo:
        return "YesNo";
    case UserDialogs::Buttons::YesNoCancel:
        return "YesNoCancel";
    }
    // Reached only by a value that is no enumerator. The switch has no default, so a compiler can
    // warn when a new one is not handled.
    return "?";
}

} // namespace

// GoogleTest calls this for a message in a failed comparison, which then reads like {"Some text",
// caption "Warning", Warning, Ok}.
void PrintTo(const RecordedMessage& message, std::ostream* out)
{
    *out << "{\"" << message.text.toStdString() << "\", caption \"" << message.caption.toStdString() << "\", "
         << iconName(message.icon) << ", " << buttonsName(message.buttons) << "}";
}

// Messages are compared in all four fields, so a test using this shape also checks the caption,
// the icon and the button.
RecordedMessage warningMessage(const QString& text)
{
    return {text, QStringLiteral("Warning"), UserDialogs::Icon::Warning, UserDialogs::Buttons::Ok};
}

RecordedMessage plainMessage(const QString& text)
{
    return {text, QString(), UserDialogs::Icon::None, UserDialogs::Buttons::Ok};
}

RecordedMessage questionMessage(const QString& text, const QString& caption, UserDialogs::Buttons buttons)
{
    return {text, caption, UserDialogs::Icon::None, buttons};
}

void FakeUserDialogs::openBox()
{
    // The focus widget loses the focus with Qt::ActiveWindowFocusReason, as it does for a real box.
    if (activation == Activation::NotGivenBack)
        QApplication::setActiveWindow(nullptr);
}

UserDialogs::Answer FakeUserDialogs::message(QWidget*, const QString& text, const QString& caption, Icon icon,
                                             Buttons buttons)
{
    // Comes before the recording: if losing the focus makes the window show a message of its own,
    // that one is listed first.
    openBox();
    messages.append({text, caption, icon, buttons});
    // Boxes with only an Ok button take an answer from the queue too, so a script needs an entry
    // for each one that comes before a question.
    if (!answers.isEmpty())
        return answers.dequeue();
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
}

void FakeUserDialogs::report(QWidget*, const QString& text, const QStringList& lines, const QString& caption)
{
    openBox();
    reports.append({text, caption, lines});
}

QString FakeUserDialogs::openFile(QWidget*, const QString& title, const QString& filter)
{
    openBox();
    fileDialogTitles.append(title);
    fileFilters.append(filter);
    return openFileAnswers.isEmpty() ? QString() : openFileAnswers.dequeue();
}

QStringList FakeUserDialogs::openFiles(QWidget*, const QString& title, const QString& filter)
{
    openBox();
    fileDialogTitles.append(title);
    fileFilters.append(filter);
    return openFilesAnswers.isEmpty() ? QStringList() : openFilesAnswers.dequeue();
}

QString FakeUserDialogs::saveFile(QWidget*, const QString& title, const QString& filter, const QString& defaultSuffix)
{
    defaultSuffixes.append(defaultSuffix);
    openBox();
    fileDialogTitles.append(title);
    fileFilters.append(filter);
    if (saveFileAnswers.isEmpty())
        return QString();
    // As the real dialog's default suffix does: a name typed without an extension gets it.
    const QString answer = saveFileAnswers.dequeue();
    // With the suffix "cbr", "lunch" becomes "lunch.cbr" and "lunch.cbr" stays. To script a
    // cancel, leave the queue empty, since an empty answer would get the suffix as well.
    return !defaultSuffix.isEmpty() && QFileInfo(answer).suffix().isEmpty() ? answer + u'.' + defaultSuffix : answer;
}

namespace {

class FakeProgress final : public UserProgress
{
public:
    // Takes the newest record as its own, so progress() must append that record first. An index is
    // kept rather than a reference because the list may move its entries when another window is
    // added.
    FakeProgress(FakeUserDialogs& dialogs, int cancelAt, std::function<void()> canceled)
        : dialogs(dialogs), record(int(dialogs.progressWindows.size() - 1)), cancelAt(cancelAt),
          canceled(std::move(canceled))
    {
    }

    void setValue(int value) override
    {
        // Recorded before the callbacks run, so the value that triggers a cancel is in the list
        // too.
        dialogs.progressWindows[record].values.append(value);
        if (value == cancelAt)
            canceled();
        if (dialogs.whileInProgress)
            dialogs.whileInProgress(value);
    }

private:
    FakeUserDialogs& dialogs;
    int record;
    int cancelAt;
    std::function<void()> canceled;
};

} // namespace

std::unique_ptr<UserProgress> FakeUserDialogs::progress(QWidget*, const QString& text, int maximum,
                                                        std::function<void()> canceled)
{
    progressWindows.append({text, maximum, {}});
    // Takes the setting and resets it to -1, so only this window is cancelled and a later one
    // needs it set again.
    const int cancelAt = std::exchange(cancelProgressAt, -1);
    return std::make_unique<FakeProgress>(*this, cancelAt, std::move(canceled));
}

bool FakeUserDialogs::print(QWidget*, QPrinter& printer)
{
    openBox();
    // Counted before the answer is looked up, so a cancelled dialog counts as well.
    ++printDialogs;
    if (printAnswers.isEmpty())
        return false;
    // PDF output needs no printer on the machine; whatever the caller paints on the printer after
    // this goes into the file.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printAnswers.dequeue());
    return true;
}

// Lets a test find answers for dialogs that never came. It looks at the queues only, not at a
// cancelProgressAt still waiting.
bool FakeUserDialogs::allAnswersUsed() const
{
    return answers.isEmpty() && openFileAnswers.isEmpty() && openFilesAnswers.isEmpty() && saveFileAnswers.isEmpty() &&
           printAnswers.isEmpty();
}
