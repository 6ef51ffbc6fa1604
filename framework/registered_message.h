// Event types registered by name: the same name gives the same type for the life of the process.
#pragma once

#include <QEvent>

QEvent::Type RegisterWindowMessage(const char* name);
