// Opening a document or an address with the desktop's default application.
#pragma once

#include <string>

#include "platform/types.h"

// TRUE when the opener was started; the text reaches it as one argument, never through a shell.
BOOL ShellOpen(const std::string& pathOrAddress);
