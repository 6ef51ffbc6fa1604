/*
 * Feeds argument lists to the command line parser and checks the language, the document path and
 * the shell command it derives, then checks how the language choice falls back on a locale. The
 * table pins that switches ignore case, that the last language switch wins and that the first
 * document wins.
 */
#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include "shell/interface_language.h"
#include "shell/tendril_command_line_info.h"

TEST(CommandLineTest, LanguageSwitchesAndTheDocumentPath) {
    const struct {
        QStringList arguments;
        std::uint32_t language;
        // Empty means that no document is named, and the loop then expects FileNew instead of
        // FileOpen.
        const char* file;
    } cases[] = {
        {{}, kLangNone, ""},
        {{"-RUS"}, kLangRussian, ""},
        {{"/russian"}, kLangRussian, ""},
        {{"--Eng"}, kLangEnglish, ""},
        {{"-ENGLISH"}, kLangEnglish, ""},
        {{"-RUS", "-ENG"}, kLangEnglish, ""},
        {{"/eng", "-rus"}, kLangRussian, ""},
        {{"-RUSS"}, kLangNone, ""},
        {{"-RUS", "/home/ann/fern.tdl"}, kLangRussian, "/home/ann/fern.tdl"},
        // "/" makes a flag only of the language words: other absolute paths are documents.
        {{"/rus.tdl"}, kLangNone, "/rus.tdl"},
        {{"a.tdl", "b.tdl"}, kLangNone, "a.tdl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        CTendrilCommandLineInfo info;
        // The list begins with the program's name, as argv does; the parser must not take it for
        // the document.
        info.ParseCommandLine(QStringList{"tendril"} + c.arguments);
        EXPECT_EQ(info.m_nLanguage, c.language);
        EXPECT_EQ(info.m_strFileName.toStdString(), c.file);
        EXPECT_EQ(info.m_nShellCommand, *c.file ? CCommandLineInfo::FileOpen : CCommandLineInfo::FileNew);
    }
}

TEST(CommandLineTest, WithoutASwitchTheSystemLocaleChooses) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QLocale german(QLocale::German, QLocale::Germany);
    // The locale decides only for kLangNone. The last two checks pair each explicit language with
    // the opposite locale to show that the switch overrides it.
    EXPECT_TRUE(UseRussian(kLangNone, russian));
    EXPECT_FALSE(UseRussian(kLangNone, german));
    EXPECT_FALSE(UseRussian(kLangEnglish, russian));
    EXPECT_TRUE(UseRussian(kLangRussian, german));
}
