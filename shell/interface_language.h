// The language of the user interface: English texts are the sources, Russian comes from the
// translations compiled into the program (every ":/i18n/*_ru.qm") and Qt's own for its dialogs.
#pragma once

#include <QLocale>
#include <cstdint>

// Whether the interface is Russian: a requested language decides; without one the system locale does.
bool UseRussian(std::uint32_t requestedLanguage, const QLocale& system = QLocale::system());

// Installs the Russian translators, or takes them away for English. May be called again to switch.
void InstallInterfaceLanguage(bool russian);
