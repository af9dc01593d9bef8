#include "TimeInput.h"

bool TimeInput::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}
