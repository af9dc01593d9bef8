#include "CustomTextBox.h"

#include "HistoryKeys.h"
#include "ThinBorder.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cmath>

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

// The box's own form (CR LF) as the document takes it: one LF per line break.
QString documentForm(const QString& text)
{
    QString form = text;
    form.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return form;
}

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

CustomTextBox::CustomTextBox(Lines lines, QWidget* parent) : QPlainTextEdit(parent), lines_(lines)
{
    ThinBorder::apply(this);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(lines == Lines::Multi ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    document()->setDocumentMargin(1);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    document()->setDefaultTextOption(option);
    // The context menu would paste past the paste filter, and a drop would insert past it too.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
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

void CustomTextBox::setOwnText(const QString& text)
{
    if (text == this->text())
        return;
    setPlainText(documentForm(text));
}

void CustomTextBox::setPasteFilter(PasteFilter filter)
{
    pasteFilter_ = std::move(filter);
}

bool CustomTextBox::typesCharacter(const QString& typed)
{
    if (typed.isEmpty())
        return false;
    const bool pair = typed.size() > 1 && typed.at(0).isHighSurrogate() && typed.at(1).isLowSurrogate();
    return QChar::isPrint(pair ? QChar::surrogateToUcs4(typed.at(0), typed.at(1)) : char32_t(typed.at(0).unicode()));
}

bool CustomTextBox::isEditingShortcut(const QKeyEvent& event)
{
    if (ZK4Keys_historyKey(event) != HistoryKey::None)
        return true;
    const Qt::KeyboardModifiers held = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held != Qt::ControlModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_X:
    case Qt::Key_V:
        return true;
    default:
        return false;
    }
}

bool CustomTextBox::runEditingShortcut(const QKeyEvent& event)
{
    if (!isEditingShortcut(event))
        return false;
    switch (event.key()) {
    case Qt::Key_A:
        selectAll();
        break;
    case Qt::Key_C:
        copy();
        break;
    case Qt::Key_X:
        cut();
        break;
    case Qt::Key_V:
        paste();
        break;
    case Qt::Key_Y:
    case Qt::Key_Z:
        // QPlainTextEdit::undo() puts the caret where the undone edit was after the change handlers have run; when
        // one of them has put other text back, that place may no longer exist. Undoing on the document lets the
        // caret follow the edit and whatever a handler does.
        if (ZK4Keys_historyKey(event) == HistoryKey::Redo)
            document()->redo();
        else
            document()->undo();
        ensureCursorVisible();
        break;
    default:
        break;
    }
    return true;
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

QString CustomTextBox::fittedInput(QString text)
{
    if (lines_ == Lines::Single) {
        // A single line takes what comes before the first line break.
        const auto end = std::find_if(text.cbegin(), text.cend(), isLineBreak);
        text.truncate(end - text.cbegin());
    }
    QString fit = fitted(text, room());
    if (fit.size() < text.size())
        emit inputLimitReached();
    return fit;
}

int CustomTextBox::room() const
{
    return maxLength_ - ownLength(toPlainText()) + ownLength(textCursor().selectedText());
}

bool CustomTextBox::event(QEvent* event)
{
    // The Ctrl keys of editing are the box's own: no shortcut of the window may take them first.
    if (event->type() == QEvent::ShortcutOverride && isEditingShortcut(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

int CustomTextBox::wholeLinesBottom() const
{
    const int height = viewport()->height();
    // Blocks are drawn one below the other from the content offset, each at its layout's position.
    QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && offset.y() < height; block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QRectF line = layout->lineAt(i).rect().translated(offset + layout->position());
            if (line.bottom() > height)
                return int(std::floor(line.top()));
        }
        offset.ry() += blockBoundingRect(block).height();
    }
    return height;
}

void CustomTextBox::paintEvent(QPaintEvent* event)
{
    // QPlainTextEdit clips its drawing to the rectangle of the event it is given; a single-line box that holds a
    // stored name with a line break would otherwise show the top of the second line below the first.
    QPaintEvent wholeLines(event->rect() & QRect(0, 0, viewport()->width(), wholeLinesBottom()));
    QPlainTextEdit::paintEvent(&wholeLines);
}

void CustomTextBox::keyPressEvent(QKeyEvent* event)
{
    if (runEditingShortcut(*event)) {
        event->accept();
        return;
    }
    if (isEnter(event) && lines_ == Lines::Single) {
        event->ignore();
        return;
    }
    const QString typed = isEnter(event) ? QStringLiteral("\r\n") : event->text();
    const bool inserts = isEnter(event) || typesCharacter(typed);
    if (inserts && ownLength(typed) > room()) {
        event->accept();
        emit inputLimitReached();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CustomTextBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty())
        event->setCommitString(fittedInput(event->commitString()), event->replacementStart(),
                               event->replacementLength());
    QPlainTextEdit::inputMethodEvent(event);
}

void CustomTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    if (pasteFilter_)
        text = pasteFilter_(text);
    if (text.isNull())
        return;
    textCursor().insertText(fittedInput(text));
    ensureCursorVisible();
}
