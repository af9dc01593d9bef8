#include "NameBoxFilter.h"

#include "CustomTextBox.h"
#include "NameBoxRefusals.h"

#include <QInputMethodEvent>

NameBoxFilter::NameBoxFilter(std::function<int()> language) : language(std::move(language)) {}

void NameBoxFilter::attach(CustomTextBox* box, bool allowLineBreaks)
{
    box->setPasteFilter(
        [this, box, allowLineBreaks](const QString& text) { return paste(box, text, allowLineBreaks); });
    QObject::connect(box, &CustomTextBox::inputLimitReached, box, [this, box, allowLineBreaks] {
        hint.show(box, ZK4Names_inputLimitRefusal(box->maxLength(), allowLineBreaks));
    });
}

bool NameBoxFilter::refuseTyped(CustomTextBox* box, const QString& typed, bool allowLineBreaks)
{
    if (ZK4Names_isTypedTextAllowed(typed, language(), allowLineBreaks))
        return false;
    hint.show(box, ZK4Names_textRefusal(typed, language(), allowLineBreaks));
    return true;
}

void NameBoxFilter::filterInputMethod(CustomTextBox* box, QInputMethodEvent* event)
{
    // The pre-edit text is only shown, and tested once it is committed.
    if (refuseTyped(box, event->commitString(), false))
        event->setCommitString(QString());
}

QString NameBoxFilter::paste(CustomTextBox* box, const QString& text, bool allowLineBreaks)
{
    const int current = language();
    if (ZK4Names_isPasteAllowed(text, current, allowLineBreaks))
        return text;
    const QString refusal = ZK4Names_textRefusal(text, current, allowLineBreaks);
    const QString plain = ZK4Names_withoutAccents(text, current, allowLineBreaks);
    if (plain.isNull()) {
        hint.show(box, refusal);
        return QString();
    }
    // Shown before the text goes in: a rule of the box that still refuses it replaces this with its own reason.
    hint.show(box, QStringLiteral("Pasted as \u201C%1\u201D: %2").arg(plain, refusal));
    return plain;
}
