/*
 * Checks typed text by its characters alone and applies the limits only on conversion; history
 * keys are tried before the spin box's own handling.
 */
#include "DecimalInput.h"

#include "HistoryKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

QValidator::State DecimalInput::validate(QString& text, int&) const
{
    // Intermediate, so the box can be cleared before a new number is typed.
    if (text.isEmpty())
        return QValidator::Intermediate;
    const bool digitsOnly = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    return digitsOnly ? QValidator::Acceptable : QValidator::Invalid;
}

int DecimalInput::valueFromText(const QString& text) const
{
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    // Only digits get here, so a number that does not convert is too long for any integer.
    if (!ok)
        return maximum();
    // Clamped while still 64 bits wide: 4294967297 narrowed to int first would become 1, not the
    // maximum.
    return int(std::clamp<qlonglong>(number, minimum(), maximum()));
}

bool DecimalInput::event(QEvent* event)
{
    return ZK4Keys_claimHistoryKey(*event) || QSpinBox::event(event);
}

void DecimalInput::keyPressEvent(QKeyEvent* event)
{
    if (ZK4Keys_runHistoryKey(*event, *lineEdit()))
        event->accept();
    else
        QSpinBox::keyPressEvent(event);
}
