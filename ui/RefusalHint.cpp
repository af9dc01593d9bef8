#include "RefusalHint.h"

#include "Accessibility.h"

#include <QLabel>
#include <QWidget>

RefusalHint::~RefusalHint()
{
    delete note;
}

void RefusalHint::show(QWidget* box, const QString& text)
{
    if (!note || note->parentWidget() != box->window()) {
        delete note;
        // A tool-tip window of the box's own window: it floats over the window, takes no focus and goes with it.
        note = new QLabel(box->window(), Qt::ToolTip | Qt::FramelessWindowHint);
        note->setObjectName(QStringLiteral("refusalHint"));
        note->setForegroundRole(QPalette::ToolTipText);
        note->setBackgroundRole(QPalette::ToolTipBase);
        note->setAutoFillBackground(true);
        note->setFrameStyle(QFrame::Box | QFrame::Plain);
        note->setMargin(3);
        // The refused text may hold anything, markup included; it is shown as it is.
        note->setTextFormat(Qt::PlainText);
        note->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    note->setText(text);
    note->adjustSize();
    // Below the box, so that it covers neither the text being typed nor the caret.
    note->move(box->mapToGlobal(QPoint(0, box->height() + 2)));
    // The note never takes the focus, so a screen reader would not notice it unless told.
    ZK4Accessible_announce(note);
}

void RefusalHint::hide()
{
    if (note)
        note->hide();
}
