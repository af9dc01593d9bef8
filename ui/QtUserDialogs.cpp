#include "QtUserDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>

namespace {

constexpr int PROGRESS_DELAY_MS = 500;

class QtProgress final : public UserProgress
{
public:
    QtProgress(QWidget* parent, const QString& text, int maximum, std::function<void()> canceled)
        : dialog(text, QStringLiteral("Cancel"), 0, maximum, parent)
    {
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setMinimumDuration(PROGRESS_DELAY_MS);
        // The task ends the window itself; reaching the maximum must not reset or hide it under the caller.
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setValue(0);
        QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, std::move(canceled));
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
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, caption, text,
                    standardButtons(buttons), parent);
    // The first button is the default, so Enter answers OK or Yes.
    box.setDefaultButton(buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Yes);
    return answerOf(box.exec());
}

QString QtUserDialogs::openFile(QWidget* parent, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QStringList QtUserDialogs::openFiles(QWidget* parent, const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, QString(), QString(), filter);
}

QString QtUserDialogs::saveFile(QWidget* parent, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter);
}

std::unique_ptr<UserProgress> QtUserDialogs::progress(QWidget* parent, const QString& text, int maximum,
                                                      std::function<void()> canceled)
{
    return std::make_unique<QtProgress>(parent, text, maximum, std::move(canceled));
}
