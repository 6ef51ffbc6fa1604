// The program's command line: the framework's file argument, plus the interface language switches
// RUS / RUSSIAN and ENG / ENGLISH in any letter case; of several the last one wins.
#pragma once

#include <cstdint>

#include "shell/command_line_info.h"

inline constexpr std::uint32_t kLangNone = 0;
inline constexpr std::uint32_t kLangEnglish = 1033;
inline constexpr std::uint32_t kLangRussian = 1049;

class CTendrilCommandLineInfo : public CCommandLineInfo {
  public:
    void ParseParam(const QString& parameter, bool isFlag, bool isLast) override;

    // The requested language as a locale identifier; kLangNone when none was asked for.
    std::uint32_t m_nLanguage = kLangNone;

  protected:
    bool IsSlashFlag(const QString& word) const override;
};
