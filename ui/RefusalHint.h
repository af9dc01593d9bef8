#pragma once

// Says at a name box why it refused what was typed, committed by an input method or pasted: a small note in the
// tooltip's colours just below the box, which stays until the owner hides it at the next key or when the box loses
// the focus. (A QToolTip would not do: it hides itself at the release of the very key that was refused.)

#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

class RefusalHint
{
public:
    RefusalHint() = default;
    ~RefusalHint();
    RefusalHint(const RefusalHint&) = delete;
    RefusalHint& operator=(const RefusalHint&) = delete;

    void show(QWidget* box, const QString& text);
    void hide();

private:
    QPointer<QLabel> note;
};
