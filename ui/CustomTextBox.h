#pragma once

// The text box of the name editors. Names are stored with one line feed between lines; the box holds each
// line break as CR LF, the form in which its length and input limit are counted.
//
// Keys: the box handles Ctrl+A (select all), Ctrl+C (copy), Ctrl+X (cut), Ctrl+V (paste) and Ctrl+Z (undo)
// itself and uses each of them up, so neither a character nor Qt's own shortcut handling follows. Every paste,
// by Ctrl+V or any other way Qt offers (Shift+Insert, the X11 middle button), goes through the paste filter:
// when it refuses the clipboard's text, nothing is pasted, and it may offer another text to paste instead. The box has
// no context menu and takes no drops, so there is no way around the filter. Text from an input method arrives as its
// commit, not as keys: the input limit binds it as it binds typing and pasting.
//
// The box shows whole lines only: a line its lower edge would cut through is left blank until the caret moves onto
// it, which scrolls it into view whole.

#include <QPlainTextEdit>
#include <functional>

class CustomTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    enum class Lines
    {
        Single,
        Multi
    };

    explicit CustomTextBox(Lines lines, QWidget* parent = nullptr);

    // text with every LF replaced by CR LF: the box's own form of a stored name.
    static QString boxForm(const QString& text);

    // The box's text in its own form.
    QString text() const;
    // Sets the text of a stored name; a null text empties the box.
    void vSetText(const QString& text);
    // The text in stored form: every CR removed, so each line break is one LF.
    QString szGetText() const;
    // The number of characters other than CR, so a line break counts one.
    int nGetTextLength() const;

    // Sets the text from the box's own form (line breaks as CR LF, as text() gives it). Setting the text the
    // box already holds is no change: nothing happens and textChanged is not emitted.
    void setOwnText(const QString& text);

    // Decides what of a text is pasted: the text itself, another one in its place, or a null string for nothing.
    // Without a filter every text is pasted as it is.
    using PasteFilter = std::function<QString(const QString&)>;
    void setPasteFilter(PasteFilter filter);

    // Whether a key's text would put a character into the box: its first character, taken as a whole code
    // point, is printable. Backspace, Escape and keys without text type none.
    static bool typesCharacter(const QString& typed);

    // Whether the key is one of the Ctrl keys the box handles itself (Ctrl held, Shift allowed, no Alt): select
    // all, copy, cut, paste, undo (Ctrl+Z) and redo (Ctrl+Y, Ctrl+Shift+Z). Undo and redo are the box's while it
    // is open, so the window's own Undo and Redo never end an edit half way.
    static bool isEditingShortcut(const QKeyEvent& event);
    // Carries out one of those keys; false, with nothing done, for any other key. keyPressEvent calls it; a
    // handler that sees the key first (an event filter) may call it and use the key up itself.
    bool runEditingShortcut(const QKeyEvent& event);

    // Typing and pasting stop at this many characters of the box's own form. Text set by the program is not
    // held to it.
    void setMaxLength(int length);
    int maxLength() const { return maxLength_; }

signals:
    // Typing, pasting or an input method's commit met the input limit and lost characters to it.
    void inputLimitReached();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // An input method's commit is held to the input limit as typing is; its characters are for the owner of the
    // box to test first, in an event filter, as it tests typed keys.
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many characters of the box's own form may still be typed or pasted over the selection.
    int room() const;
    // What the box takes of a pasted or committed text: its first line in a single-line box, then as much as
    // there is room for.
    QString fittedInput(QString text);
    // Where, in the viewport, the first line that does not fit whole begins; the viewport's height when every
    // line shown fits.
    int wholeLinesBottom() const;

    Lines lines_;
    int maxLength_ = 32767;
    PasteFilter pasteFilter_;
};
