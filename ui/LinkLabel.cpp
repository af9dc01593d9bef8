/*
 * Wraps a plain text in a single anchor and sends keyboard activation out through linkActivated,
 * the signal a mouse click also raises, so a listener needs one connection for both.
 */
#include "LinkLabel.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

const QString target = QStringLiteral("#");

} // namespace

// Both arguments are substituted in one pass, so a "%1" or "<" in the text shows literally.
LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(target, text.toHtmlEscaped()), parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Must follow setTextInteractionFlags, which resets the focus policy and, with mouse-only
    // links, would leave the label out of the tab order.
    setFocusPolicy(Qt::StrongFocus);
    // The label's own text is markup.
    setAccessibleName(text);
}

void LinkLabel::activate()
{
    emit linkActivated(target);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        event->accept();
        activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = contentsRect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

bool LinkLabel::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}
