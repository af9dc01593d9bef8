/*
 * Passes Tab focus from an unchecked button to its checked, enabled sibling under the same parent;
 * mouse focus stays put.
 */
#include "PairedRadioButton.h"

#include <QFocusEvent>

void PairedRadioButton::focusInEvent(QFocusEvent* event)
{
    const bool byKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byKeyboard && !isChecked()) {
        for (QRadioButton* sibling : parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (sibling->isChecked() && sibling->isEnabled()) {
                // Keeps the Tab reason; the sibling, being checked, doesn't pass it on.
                sibling->setFocus(event->reason());
                return;
            }
        }
    }
    QRadioButton::focusInEvent(event);
}
