// Message boxes behind one replaceable function: the desktop program installs one that shows a real box,
// tests install one that captures the text. The default writes the text to standard error and answers
// IDOK, so a program without a display never blocks.
#pragma once

#include <functional>

#include "platform/types.h"

// Box types (buttons and icon); the values are the ones stored in resources and passed by callers.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;

// Buttons pressed.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

using MessageBoxFunction = std::function<int(const char* text, UINT type, UINT helpId)>;

// Installs the function that shows message boxes; an empty function restores the default.
// Returns the previous one.
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction show);

// Shows a message box with the text (null: empty) and returns the button pressed.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
