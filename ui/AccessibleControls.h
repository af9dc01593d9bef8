#pragma once

// What a screen reader is told of the editor's own controls. A control that shows one value under a caption is
// named by the caption and gives what it shows as its value, so that a reader says "Cook Temp, 335°F": AT-SPI
// hands a value that is not a number to a reader as the control's text, so that value is its read-only text as well.

#include <QAccessibleWidget>
#include <functional>

class AccessibleValue : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    AccessibleValue(QWidget* widget, QAccessible::Role role, std::function<QString()> value);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The value as text a reader can read but not change: no caret, no selection.
    QString text(int startOffset, int endOffset) const override;
    // The value is one line: a reader that asks for the line at the caret gets it whole.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    std::function<QString()> value;
};

// A language box: named by its caption, its language the value. Qt's own box on Linux takes the language as its
// name and leaves the caption to the label relation.
class AccessibleLanguageBox : public AccessibleValue
{
public:
    explicit AccessibleLanguageBox(QWidget* box);

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

// The product's picture: named by its caption, the number of the picture in the image list its value, which is
// also its text and its description as a picture.
class AccessiblePicture : public AccessibleValue, public QAccessibleImageInterface
{
public:
    AccessiblePicture(QWidget* widget, std::function<QString()> value);

    // A reader says a picture's name and role but not its text: the number is its description as well.
    QString text(QAccessible::Text kind) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;
};

// A link that switches the view: pressed through the reader as Enter presses it.
class AccessibleLink : public QAccessibleWidget
{
public:
    AccessibleLink(QWidget* widget, std::function<void()> activate);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    std::function<void()> activate;
};
