#pragma once

// The text box of the name editors. Names are stored with one line feed between lines; the box holds each
// line break as CR LF, the form in which its length and input limit are counted.
//
// Keys: the box handles Ctrl+A (select all), Ctrl+C (copy), Ctrl+X (cut), Ctrl+V (paste) and Ctrl+Z (undo)
// itself and uses each of them up, so neither a character nor Qt's own shortcut handling follows. Every paste,
// by Ctrl+V or any other way Qt offers (Shift+Insert, the X11 middle button), goes through the paste filter:
// when it refuses the clipboard's text, nothing is pasted and nothing is shown. The box has no context menu
// and takes no drops, so there is no way around the filter.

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

    // Decides whether a text may be pasted as a whole; without a filter every text may.
    using PasteFilter = std::function<bool(const QString&)>;
    void setPasteFilter(PasteFilter filter);

    // Whether the key is one of the five Ctrl keys the box handles itself (Ctrl held, Shift allowed, no Alt).
    static bool isEditingShortcut(const QKeyEvent& event);
    // Carries out one of the five Ctrl keys; false, with nothing done, for any other key. keyPressEvent calls
    // it; a handler that sees the key first (an event filter) may call it and use the key up itself.
    bool runEditingShortcut(const QKeyEvent& event);

    // Typing and pasting stop at this many characters of the box's own form. Text set by the program is not
    // held to it.
    void setMaxLength(int length);
    int maxLength() const { return maxLength_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many characters of the box's own form may still be typed or pasted over the selection.
    int room() const;

    Lines lines_;
    int maxLength_ = 32767;
    PasteFilter pasteFilter_;
};
