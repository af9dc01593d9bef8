#pragma once

// The text box of the name editors. Names are stored with one line feed between lines; the box holds each
// line break as CR LF, the form in which its length and input limit are counted.

#include <QPlainTextEdit>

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

    // Typing and pasting stop at this many characters of the box's own form. Text set by the program is not
    // held to it.
    void setMaxLength(int length);
    int maxLength() const { return maxLength_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many characters of the box's own form may still be typed or pasted over the selection.
    int room() const;

    Lines lines_;
    int maxLength_ = 32767;
};
