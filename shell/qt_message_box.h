// The message-box function of the desktop program: a QMessageBox with the program's title over the
// active window, its buttons and icon from the box type.
#pragma once

#include "platform/types.h"

// Shows the box modally and returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
int ShowQtMessageBox(const char* text, UINT type);

// Installs ShowQtMessageBox as the program's message-box function.
void InstallQtMessageBox();
