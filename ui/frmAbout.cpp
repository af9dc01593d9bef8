#include "frmAbout.h"

#include "FormFonts.h"
#include "FormScale.h"
#include "Version.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int textWidth = 264;

QLabel* centredLabel(QWidget* parent, const char* name, QSize size, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // At least the designed box; a text that needs more makes it grow rather than be cut.
    label->setMinimumSize(size);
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

    // The box grows with a large system font as the main window does.
    const FormScale scale = FormScale::ofSystemFont();
    const auto tahoma = [&scale](qreal pointSize) {
        return formFont(QStringLiteral("Tahoma"), scale.pointSize(pointSize));
    };
    lblProductName = centredLabel(this, "lblProductName", scale.size({textWidth, 25}), tahoma(15.75));
    lblVersion = centredLabel(this, "lblVersion", scale.size({textWidth, 23}), tahoma(9.75));
    lblLicense = centredLabel(this, "lblLicense", scale.size({textWidth, 0}), tahoma(8.25));
    lblLicense->setWordWrap(true);
    // A reader may want to copy the licence's name or the credits.
    lblLicense->setTextInteractionFlags(Qt::TextSelectableByMouse);

    btnAccept = new QPushButton(QStringLiteral("OK"), this);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    btnAccept->setMinimumSize(scale.size({94, 28}));
    btnAccept->setDefault(true);
    connect(btnAccept, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(scale.length(12), scale.length(9), scale.length(12), scale.length(12));
    layout->setSpacing(0);
    layout->addWidget(lblProductName);
    layout->addWidget(lblVersion);
    layout->addSpacing(scale.length(6));
    layout->addWidget(lblLicense);
    layout->addSpacing(scale.length(9));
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
