#include "frmAbout.h"

#include "FormFonts.h"
#include "Version.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel* centredLabel(QWidget* parent, const char* name, const QRect& geometry, qreal pointSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(formFont(QStringLiteral("Tahoma"), pointSize));
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ZK4 Tabulo"));
    setFixedSize(288, 100);

    lblProductName = centredLabel(this, "lblProductName", QRect(12, 9, 264, 25), 15.75);
    lblVersion = centredLabel(this, "lblVersion", QRect(12, 34, 264, 23), 9.75);

    btnAccept = new QPushButton(QStringLiteral("OK"), this);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    btnAccept->setGeometry(97, 60, 94, 28);
    btnAccept->setDefault(true);
    connect(btnAccept, &QPushButton::clicked, this, &QDialog::accept);

    lblProductName->setText(QStringLiteral("Corvane ZK4 Tabulo"));
    lblVersion->setText(QLatin1String(ZK4_VERSION_TEXT));
}

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
