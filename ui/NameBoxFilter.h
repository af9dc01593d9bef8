#pragma once

// What a name box lets in of typed, pasted and input-method text in the language it types in now, and the note at
// the box that says why it refused the rest. The note lasts until the owner hides it at the next key or when the
// box loses the focus.

#include "RefusalHint.h"

#include <QString>
#include <functional>

class CustomTextBox;
class QInputMethodEvent;
class QWidget;

class NameBoxFilter
{
public:
    // language: the input language of the boxes at the moment a text arrives.
    explicit NameBoxFilter(std::function<int()> language);

    // Makes the box paste through the filter and say why its input limit left something out. The product name
    // box (allowLineBreaks) takes a line break; the group name box refuses one as a second line.
    void attach(CustomTextBox* box, bool allowLineBreaks);
    // True when the box refuses the text typed by one key, after saying why.
    bool refuseTyped(CustomTextBox* box, const QString& typed, bool allowLineBreaks);
    // Korean and Japanese are typed through an input method, whose commit arrives as one text instead of keys: it
    // passes the same test as a typed key, or nothing of it goes in.
    void filterInputMethod(CustomTextBox* box, QInputMethodEvent* event);

    void show(QWidget* box, const QString& text) { hint.show(box, text); }
    void hide() { hint.hide(); }

private:
    // The text, the text without accents when only they were refused (saying so), or nothing (saying why).
    QString paste(CustomTextBox* box, const QString& text, bool allowLineBreaks);

    std::function<int()> language;
    RefusalHint hint;
};
