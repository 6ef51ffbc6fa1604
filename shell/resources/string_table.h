// The program's string table: every text with a numeric identifier, English as written here (and in the
// document's table), the chosen language through the installed translators.
#pragma once

#include <QString>
#include <string>

#include "platform/types.h"

// The English text of id, from the program's or the document's table; null when neither has it.
const char* EnglishString(UINT id);

// The text of id in the current language; empty when it is missing.
QString ShellString(UINT id);

// The status-bar prompt and the tooltip of a command: its text split at the line break.
QString CommandPrompt(UINT id);
QString CommandTooltip(UINT id);

// Installs the lookup through which LoadStdString and the message boxes of the document find texts.
void InstallStringTable();
