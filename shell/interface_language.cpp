/*
 * Decides between English and Russian and swaps the application's translators to match. The
 * installed translators sit in one list for the whole process, so a later switch can first take
 * out exactly what an earlier one put in.
 */
#include "shell/interface_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

#include "shell/tendril_command_line_info.h"

namespace {

std::vector<std::unique_ptr<QTranslator>>& Installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

void Install(std::unique_ptr<QTranslator> translator) {
    // Qt keeps the pointer without owning the object, so the list must hold the translator for as
    // long as it is installed.
    QCoreApplication::installTranslator(translator.get());
    Installed().push_back(std::move(translator));
}

}  // namespace

bool UseRussian(std::uint32_t requestedLanguage, const QLocale& system) {
    if (requestedLanguage == kLangRussian)
        return true;
    if (requestedLanguage == kLangEnglish)
        return false;
    return system.language() == QLocale::Russian;
}

void InstallInterfaceLanguage(bool russian) {
    for (const auto& translator : Installed()) QCoreApplication::removeTranslator(translator.get());
    Installed().clear();
    if (!russian)
        return;
    const QDir compiled(QStringLiteral(":/i18n"), QStringLiteral("*_ru.qm"));
    // Qt asks the translator installed last first, so a later name wins over an earlier one.
    for (const QString& name : compiled.entryList(QDir::Files, QDir::Name)) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(compiled.filePath(name)))
            Install(std::move(translator));
    }
    auto qtOwn = std::make_unique<QTranslator>();
    if (qtOwn->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        Install(std::move(qtOwn));
}
