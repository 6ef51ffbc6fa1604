// Whether the system offers what the NT family offers from version 4 on (a per-thread interface
// language). On this platform it always does.
#pragma once

#include "platform/types.h"

BOOL IsWindowsNT4OrLater();
