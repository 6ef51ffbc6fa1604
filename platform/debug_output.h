// Debugger output. There is no debugger channel on this platform: the text goes to standard error,
// unless a test or a host program has installed its own receiver.
#pragma once

#include <functional>

// Writes the text as it is (no line end is added). A null text writes nothing.
void OutputDebugStringA(const char* text);

// The receiver of debugger output; an empty function restores standard error. Returns the previous one.
using DebugOutputFunction = std::function<void(const char* text)>;
DebugOutputFunction SetDebugOutputFunction(DebugOutputFunction receiver);
