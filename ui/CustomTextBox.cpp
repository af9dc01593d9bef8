#include "CustomTextBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The length of a text in the box's own form, where each line break is the two characters CR LF. A CR LF
// pair in text counts two as well.
int ownLength(const QString& text)
{
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        length += isLineBreak(text.at(i)) ? 2 : 1;
    }
    return length;
}

// The longest start of text that fits in room characters of the box's own form.
QString fitted(const QString& text, int room)
{
    int length = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype width = text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n' ? 2 : 1;
        length += isLineBreak(text.at(i)) ? 2 : 1;
        if (length > room)
            break;
        i += width;
    }
    return text.left(i);
}

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

CustomTextBox::CustomTextBox(Lines lines, QWidget* parent) : QPlainTextEdit(parent), lines_(lines)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(lines == Lines::Multi ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    document()->setDocumentMargin(1);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    document()->setDefaultTextOption(option);
}

QString CustomTextBox::boxForm(const QString& text)
{
    QString form;
    form.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\n')
            form += u'\r';
        form += c;
    }
    return form;
}

QString CustomTextBox::text() const
{
    return boxForm(toPlainText());
}

void CustomTextBox::vSetText(const QString& text)
{
    setPlainText(boxForm(text));
}

QString CustomTextBox::szGetText() const
{
    return toPlainText();
}

int CustomTextBox::nGetTextLength() const
{
    return int(toPlainText().size());
}

void CustomTextBox::setMaxLength(int length)
{
    maxLength_ = length;
}

int CustomTextBox::room() const
{
    return maxLength_ - ownLength(toPlainText()) + ownLength(textCursor().selectedText());
}

void CustomTextBox::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event) && lines_ == Lines::Single) {
        event->ignore();
        return;
    }
    const QString typed = isEnter(event) ? QStringLiteral("\r\n") : event->text();
    const bool inserts = isEnter(event) || (!typed.isEmpty() && typed.at(0).isPrint());
    if (inserts && ownLength(typed) > room()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CustomTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    if (lines_ == Lines::Single) {
        // A single line takes what comes before the first line break.
        const auto end = std::find_if(text.cbegin(), text.cend(), isLineBreak);
        text.truncate(end - text.cbegin());
    }
    textCursor().insertText(fitted(text, room()));
    ensureCursorVisible();
}
