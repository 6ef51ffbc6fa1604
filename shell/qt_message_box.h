// The message-box function of the desktop program: a QMessageBox with the program's title over the
// active window (or the program's main window), its buttons and icon from the box type.
#pragma once

#include "platform/types.h"

class QWidget;

// The window a box belongs to: the active one, else the program's visible main window; null when
// there is neither.
QWidget* MessageBoxOwner();

// Shows the box modally and returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
int ShowQtMessageBox(const char* text, UINT type);

// Installs ShowQtMessageBox as the program's message-box function.
void InstallQtMessageBox();
