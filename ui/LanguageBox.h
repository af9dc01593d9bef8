#pragma once

// A language box that shows every entry whole. "FrenchCanadian" is wider than the text field of a box of the
// designed width; such an entry is drawn in the narrow face of the same family rather than cut off.

#include <QComboBox>

class LanguageBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    // The font the closed box draws text in when it has room pixels for it.
    QFont entryFont(const QString& text, int room) const;
    // The room the closed box gives its text: the style's text field, less the pixel the style keeps clear on each
    // side.
    int textRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
