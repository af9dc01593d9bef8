#pragma once

// The product's picture. The mouse is the window's to handle (a click on it chooses another picture); from the
// keyboard it takes the focus in its turn and Enter, Space or F2 asks for the same choice.

#include <QLabel>

class ProductPicture : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Shows the picture at index in the image list, or none. A screen reader is told the picture by the number the
    // image list gives it.
    void showPicture(const QImage& image, int index);
    void showNoPicture();
    QString pictureName() const;

signals:
    void activated();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int shownIndex = -1;
};
