#pragma once

// A drop that opens or adds files only reads them: whatever the source proposes, the answer is a copy, so that no
// source takes a Move as leave to delete the user's file. False when the source does not allow a copy; the drop is
// then refused.

#include <QDropEvent>

inline bool acceptAsCopy(QDropEvent& event)
{
    if (!(event.possibleActions() & Qt::CopyAction)) {
        event.ignore();
        return false;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}
