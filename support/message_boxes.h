// The message pump and the message boxes that pump after they close.
#pragma once

#include "platform/types.h"

// Removes and handles every message waiting in the calling thread's queue. FALSE when the queue ran
// empty; TRUE as soon as WM_QUIT is removed (that WM_QUIT is neither handled nor posted again).
BOOL PumpMessages();

// Shows a message box of the given type with the text, then pumps; returns the button pressed.
int MessageBoxPump(UINT type, const char* text);

// As MessageBoxPump with the string resource id; IDNO (7) without showing anything when it is missing.
int MessageBoxFromId(UINT type, UINT stringId);

// Stop icon and OK button (type 16).
int ErrorBoxFromId(UINT stringId);
int ErrorBox(const char* text);
