#pragma once

// A label that cuts each line that does not fit with an ellipsis instead of clipping it.

#include <QLabel>

class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
