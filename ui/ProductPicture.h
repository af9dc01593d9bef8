#pragma once

// The product's picture. The mouse is the window's to handle (a click on it chooses another picture); from the
// keyboard it takes the focus in its turn and Enter, Space or F2 asks for the same choice.

#include <QLabel>

class ProductPicture : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void activated();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
