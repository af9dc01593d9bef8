#pragma once

// Help, About: the product line, the program version, the licences and the credits; closed by OK, Enter, Escape
// or the close box.

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

private:
    QLabel* lblProductName;
    QLabel* lblVersion;
    QLabel* lblLicense;
    QPushButton* btnAccept;
};
