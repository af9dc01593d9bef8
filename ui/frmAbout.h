#pragma once

// Help, About: the product line and the program version, closed by OK, Enter or the close box.

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

protected:
    // Escape would reject the dialog; there is no cancel button, so it does nothing here.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* lblProductName;
    QLabel* lblVersion;
    QPushButton* btnAccept;
};
