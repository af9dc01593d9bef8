#include "QtUserDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

namespace {

constexpr int PROGRESS_DELAY_MS = 500;

// X11 and Wayland show a window with an empty title under the executable's name, "zk4tabulo": a box without a
// caption is titled with the program's own name instead. (QGuiApplication::setApplicationDisplayName would do
// that too, but Qt then appends " — ZK4 Tabulo" to every other title, the main window's and "Warning" included.)
QString titleOf(const QString& caption)
{
    return caption.isEmpty() ? QStringLiteral("ZK4 Tabulo") : caption;
}

class QtProgress final : public UserProgress
{
public:
    QtProgress(QWidget* parent, const QString& text, int maximum, std::function<void()> canceled)
        : dialog(text, QStringLiteral("Cancel"), 0, maximum, parent)
    {
        dialog.setWindowTitle(titleOf(QString()));
        dialog.setWindowModality(Qt::WindowModal);
        // The window's own estimate would show it as soon as the first steps look slow, and a task that ends a
        // moment later flashes it: it is shown here, once the task has run for the whole delay.
        dialog.setMinimumDuration(std::numeric_limits<int>::max());
        // The task ends the window itself; reaching the maximum must not reset or hide it under the caller.
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setValue(0);
        QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, std::move(canceled));
        QTimer::singleShot(PROGRESS_DELAY_MS, &dialog, &QProgressDialog::show);
    }

    void setValue(int value) override { dialog.setValue(value); }

private:
    QProgressDialog dialog;
};

QMessageBox::StandardButtons standardButtons(UserDialogs::Buttons buttons)
{
    switch (buttons) {
    case UserDialogs::Buttons::Ok:
        return QMessageBox::Ok;
    case UserDialogs::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case UserDialogs::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

UserDialogs::Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return UserDialogs::Answer::Yes;
    case QMessageBox::No:
        return UserDialogs::Answer::No;
    case QMessageBox::Cancel:
        return UserDialogs::Answer::Cancel;
    default:
        return UserDialogs::Answer::Ok;
    }
}

} // namespace

UserDialogs::Answer QtUserDialogs::message(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                                           Buttons buttons)
{
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, titleOf(caption), text,
                    standardButtons(buttons), parent);
    // The first button is the default, so Enter answers OK or Yes.
    box.setDefaultButton(buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Yes);
    return answerOf(box.exec());
}

QString QtUserDialogs::openFile(QWidget* parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QStringList QtUserDialogs::openFiles(QWidget* parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, title, QString(), filter);
}

QString QtUserDialogs::saveFile(QWidget* parent, const QString& title, const QString& filter,
                                const QString& defaultSuffix)
{
    // The static getSaveFileName takes no default suffix: "menu" would be saved as "menu", which the open
    // dialog's filter then hides. The dialog also asks before replacing the file with the suffix added.
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

std::unique_ptr<UserProgress> QtUserDialogs::progress(QWidget* parent, const QString& text, int maximum,
                                                      std::function<void()> canceled)
{
    return std::make_unique<QtProgress>(parent, text, maximum, std::move(canceled));
}

void QtUserDialogs::report(QWidget* parent, const QString& text, const QStringList& lines, const QString& caption)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    auto* label = new QLabel(text, &dialog);
    label->setWordWrap(true);
    // A message box would grow past the screen with a few hundred lines; these scroll, and can be copied.
    auto* list = new QPlainTextEdit(lines.join(u'\n'), &dialog);
    list->setObjectName(QStringLiteral("txtReportLines"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(560, 320);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    dialog.exec();
}

bool QtUserDialogs::print(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
