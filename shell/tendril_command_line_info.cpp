/*
 * Matches the language words in one lookup, so storing the choice and testing for a slash flag
 * accept the same set.
 */
#include "shell/tendril_command_line_info.h"

namespace {

std::uint32_t LanguageOfFlag(const QString& word) {
    const auto is = [&word](const char* name) {
        return word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("RUSSIAN") || is("RUS"))
        return kLangRussian;
    if (is("ENGLISH") || is("ENG"))
        return kLangEnglish;
    return kLangNone;
}

}  // namespace

void CTendrilCommandLineInfo::ParseParam(const QString& parameter, bool isFlag, bool isLast) {
    // The base class handles each parameter first, language words included; only flags go on to
    // the lookup.
    CCommandLineInfo::ParseParam(parameter, isFlag, isLast);
    if (!isFlag)
        return;
    if (const std::uint32_t language = LanguageOfFlag(parameter); language != kLangNone)
        m_nLanguage = language;
}

bool CTendrilCommandLineInfo::IsSlashFlag(const QString& word) const {
    return LanguageOfFlag(word) != kLangNone;
}
