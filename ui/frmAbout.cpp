#include "frmAbout.h"

#include "FormFonts.h"
#include "Version.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int textWidth = 264;

QLabel* centredLabel(QWidget* parent, const char* name, int height, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // At least the designed box; a larger system font makes it grow rather than cut the text.
    label->setMinimumSize(textWidth, height);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ZK4 Tabulo"));

    lblProductName = centredLabel(this, "lblProductName", 25, formFont(QStringLiteral("Tahoma"), 15.75));
    lblVersion = centredLabel(this, "lblVersion", 23, formFont(QStringLiteral("Tahoma"), 9.75));
    lblLicense = centredLabel(this, "lblLicense", 0, formFont(QStringLiteral("Tahoma"), 8.25));
    lblLicense->setWordWrap(true);
    // A reader may want to copy the licence's name or the credits.
    lblLicense->setTextInteractionFlags(Qt::TextSelectableByMouse);

    btnAccept = new QPushButton(QStringLiteral("OK"), this);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    btnAccept->setMinimumSize(94, 28);
    btnAccept->setDefault(true);
    connect(btnAccept, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 9, 12, 12);
    layout->setSpacing(0);
    layout->addWidget(lblProductName);
    layout->addWidget(lblVersion);
    layout->addSpacing(6);
    layout->addWidget(lblLicense);
    layout->addSpacing(9);
    layout->addWidget(btnAccept, 0, Qt::AlignHCenter);
    // As small as its text allows, and no smaller or larger by hand: the text decides.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    lblProductName->setText(QStringLiteral("Corvane ZK4 Tabulo"));
    lblVersion->setText(QLatin1String(ZK4_VERSION_TEXT));
    lblLicense->setText(QStringLiteral("Copyright © 2026 The ZK4 Tabulo developers.\n"
                                       "Free software under the MIT License.\n"
                                       "The built-in pictures are drawn from Noto Color Emoji, © Google Inc., "
                                       "under the SIL Open Font License 1.1.\n"
                                       "Made with Qt 6, Liberation Sans, IPA Gothic and Nanum Gothic."));
}
