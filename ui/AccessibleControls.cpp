/*
 * Answers a screen reader's questions about controls that show a value and about a link. Each
 * answer about a value calls the function handed to the constructor again, so nothing is cached,
 * and the value, its text and its length all come from that one source. The language box adds its
 * drop-down list as a child and actions that open or close it; the picture adds an image
 * interface. The link stands apart and passes a press on to a callback.
 */
#include "AccessibleControls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QWidget>
#include <utility>

AccessibleValue::AccessibleValue(QWidget* widget, QAccessible::Role role, std::function<QString()> value)
    : QAccessibleWidget(widget, role), value(std::move(value))
{
}

QString AccessibleValue::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return value();
    return QAccessibleWidget::text(kind);
}

QAccessible::State AccessibleValue::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // A display is changed through its editor, never typed in; a box or a picture chosen from is not read-only.
    state.readOnly = role() == QAccessible::EditableText;
    return state;
}

void* AccessibleValue::interface_cast(QAccessible::InterfaceType type)
{
    // The text interface is a second base at its own place in the object, so the pointer is
    // converted before it leaves as void*; the caller casts it straight back to the interface
    // type.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleValue::text(int startOffset, int endOffset) const
{
    // The end offset is exclusive: with "335°F", 0 and 3 give "335".
    return value().mid(startOffset, endOffset - startOffset);
}

QString AccessibleValue::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const
{
    // Smaller units, such as characters and words, are left to Qt's default, which cuts them out
    // of text() and characterCount(). The three boundaries named here give the whole value
    // whatever the offset: "335°F" comes back with 0 and 5.
    if (boundaryType != QAccessible::LineBoundary && boundaryType != QAccessible::ParagraphBoundary &&
        boundaryType != QAccessible::NoBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    const QString line = value();
    *startOffset = 0;
    *endOffset = int(line.size());
    return line;
}

int AccessibleValue::characterCount() const
{
    return int(value().size());
}

int AccessibleValue::cursorPosition() const
{
    return 0;
}

void AccessibleValue::setCursorPosition(int) {}

void AccessibleValue::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int AccessibleValue::selectionCount() const
{
    return 0;
}

void AccessibleValue::addSelection(int, int) {}

void AccessibleValue::removeSelection(int) {}

void AccessibleValue::setSelection(int, int, int) {}

QRect AccessibleValue::characterRect(int) const
{
    return {};
}

int AccessibleValue::offsetAtPoint(const QPoint&) const
{
    // No character is ever reported under a point, in keeping with the empty rectangle from
    // characterRect().
    return -1;
}

void AccessibleValue::scrollToSubstring(int, int) {}

// The whole value is one run without attributes: a reader that reads the text run by run gets all of it.
QString AccessibleValue::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

namespace {

QComboBox* comboBox(QObject* object)
{
    // The cast is unchecked, so an AccessibleLanguageBox must be made only for a QComboBox.
    return static_cast<QComboBox*>(object);
}

} // namespace

AccessibleLanguageBox::AccessibleLanguageBox(QWidget* box)
    : AccessibleValue(box, QAccessible::ComboBox, [box] { return comboBox(box)->currentText(); })
{
}

QAccessible::State AccessibleLanguageBox::state() const
{
    QAccessible::State state = AccessibleValue::state();
    state.expandable = true;
    // Read once, so that expanded and collapsed are always opposites.
    const bool open = comboBox(object())->view()->isVisible();
    state.expanded = open;
    state.collapsed = !open;
    return state;
}

// The list the box drops down, as Qt's own box has it.
int AccessibleLanguageBox::childCount() const
{
    return 1;
}

QAccessibleInterface* AccessibleLanguageBox::child(int index) const
{
    return index == 0 ? QAccessible::queryAccessibleInterface(comboBox(object())->view()) : nullptr;
}

int AccessibleLanguageBox::indexOfChild(const QAccessibleInterface* child) const
{
    // Compares the objects behind the interfaces, so the result of child(0) maps back to 0 and
    // anything else to -1.
    return child && child->object() == comboBox(object())->view() ? 0 : -1;
}

QStringList AccessibleLanguageBox::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void AccessibleLanguageBox::doAction(const QString& actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    QComboBox* box = comboBox(object());
    // Both actions toggle the list, so the same press that opened it closes it again.
    if (box->view()->isVisible())
        box->hidePopup();
    else
        box->showPopup();
}

AccessiblePicture::AccessiblePicture(QWidget* widget, std::function<QString()> value)
    : AccessibleValue(widget, QAccessible::Graphic, std::move(value))
{
}

QString AccessiblePicture::text(QAccessible::Text kind) const
{
    // A question for the description is turned into one for the value; other kinds pass through
    // unchanged.
    return AccessibleValue::text(kind == QAccessible::Description ? QAccessible::Value : kind);
}

void* AccessiblePicture::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface*>(this);
    return AccessibleValue::interface_cast(type);
}

QString AccessiblePicture::imageDescription() const
{
    return text(QAccessible::Value);
}

QSize AccessiblePicture::imageSize() const
{
    // The size of the widget on screen, which goes with the position below, not that of the image
    // file.
    return widget()->size();
}

QPoint AccessiblePicture::imagePosition() const
{
    return rect().topLeft();
}

AccessibleLink::AccessibleLink(QWidget* widget, std::function<void()> activate)
    : QAccessibleWidget(widget, QAccessible::Link), activate(std::move(activate))
{
}

QStringList AccessibleLink::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleLink::doAction(const QString& actionName)
{
    // Names other than press, such as the focus action the base class lists, must go on to the
    // base.
    if (actionName == pressAction())
        activate();
    else
        QAccessibleWidget::doAction(actionName);
}
