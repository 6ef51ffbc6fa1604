/*
 * Shows the program's message boxes through QMessageBox. The box type is split into two groups of
 * bits, one choosing the icon and the other the buttons, and the pressed button is turned back
 * into the identifier the caller expects. Installing the function lets callers reach it through
 * the platform's hook without knowing Qt.
 */
#include "shell/qt_message_box.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include "platform/message_box.h"
#include "shell/document_template.h"

namespace {

// The two masks do not overlap, so MB_YESNO | MB_ICONQUESTION (0x24) splits into 0x04 for the
// buttons and 0x20 for the icon.
constexpr UINT kButtonsMask = 0x0F;
constexpr UINT kIconMask = 0xF0;

QMessageBox::Icon IconOf(UINT type) {
    switch (type & kIconMask) {
        case MB_ICONHAND:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(UINT type) {
    switch (type & kButtonsMask) {
        case MB_OKCANCEL:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MB_YESNOCANCEL:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MB_YESNO:
            return QMessageBox::Yes | QMessageBox::No;
        default:
            return QMessageBox::Ok;
    }
}

// OK needs no case of its own: it is the only other button ButtonsOf can put on a box.
int ResultOf(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        case QMessageBox::Cancel:
            return IDCANCEL;
        default:
            return IDOK;
    }
}

}  // namespace

QWidget* MessageBoxOwner() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // Not yet activated by the window system (a build's message right after start), or another
    // program is in front: the box still belongs to the program's window and appears over it.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            return window;
    return nullptr;
}

int ShowQtMessageBox(const char* text, UINT type) {
    QMessageBox box(IconOf(type), QString::fromLatin1(kTemplateWindowTitle), QString::fromUtf8(text),
                    ButtonsOf(type), MessageBoxOwner());
    return ResultOf(box.exec());
}

void InstallQtMessageBox() {
    // The hook's third argument is accepted to match its signature and is not used.
    SetMessageBoxFunction([](const char* text, UINT type, UINT) { return ShowQtMessageBox(text, type); });
}
