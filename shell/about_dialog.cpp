/*
 * Builds a small fixed-size dialog from labels and an OK button, with the contact text derived
 * from the developers' link address. The child widgets carry object names, so they can be looked
 * up with findChild.
 */
#include "shell/about_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "shell/resources/help_addresses.h"

namespace {

// The address without its "mailto:" scheme, as a person writes it.
QString ShownAddress() {
    QString address = DeveloperLinkAddress();
    // The scheme matches in any letter case, and 7 is its length with the colon; an address
    // without it is returned unchanged.
    if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        address.remove(0, 7);
    return address;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About Tendril"));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    // Read once, here: the application's icon must be set before the dialog is constructed, or the
    // label stays blank.
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    auto* version = new QLabel(tr("Tendril Version 1.0"), this);
    version->setObjectName(QStringLiteral("version"));
    auto* maker = new QLabel(tr("Made by Vantor"), this);
    maker->setObjectName(QStringLiteral("maker"));
    auto* contact = new QLabel(ShownAddress(), this);
    contact->setObjectName(QStringLiteral("contact"));
    contact->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // Spans all three text rows, as the buttons do in column 2, so neither stretches the first
    // row.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(maker, 1, 1);
    layout->addWidget(contact, 2, 1);
    layout->addWidget(buttons, 0, 2, 3, 1, Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
