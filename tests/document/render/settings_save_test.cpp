// A document save as one update: the same text as one write per key, and all of it or none of it
// when the disk fills up, the process is killed, or other processes save the same file at once.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/new_document_values.h"
#include "document/settings_ini_save.h"
#include "document/settings_ini_store.h"
#include "document/settings_table.h"
#include "tests/common/limited_child.h"
#include "tests/common/test_env.h"

namespace {

// The settings of saver n: its texts and numbers differ from every other saver's.
CPictureSettings SaverSettings(int n) {
    CPictureSettings s = NewDocumentValues();
    const std::string tag = std::to_string(n);
    s.m_strAxiom = "F" + tag;
    s.m_strNewF = "F+" + tag;
    s.m_strNewX = "X" + tag;
    s.m_strNewY = "Y" + tag;
    s.m_strNewB = "B" + tag;
    s.m_nSteps = static_cast<DWORD>(n);
    s.m_nImageWidth = 100 + n;
    s.m_nImageHeight = 200 + n;
    s.m_dLineWidth = 1.5 + n;
    s.m_crLine = static_cast<COLORREF>(n);
    return s;
}

// What one write per key gives: the text every save must match byte for byte.
std::string PerKeyText(const std::string& start, const CPictureSettings& settings) {
    const std::string path = testenv::MakeTempDir("per-key") + "/doc.tdl";
    if (!start.empty()) {
        EXPECT_TRUE(testenv::WriteFile(path, start));
    }
    CIniSettingsStore store(path);
    EXPECT_TRUE(SaveSettings(store, settings, kDocumentSettingsCount, DocumentSettingsTable()));
    return testenv::ReadFile(path);
}

const char* const kStarts[] = {
    "",
    "[Main]\naxiom=F\n",
    "; by hand\r\n[other]\r\nsteps=9\r\n[MAIN]\r\nSTEPS=1\r\nmine=kept\r\n[Last]\r\nx=1",
    "[Main]\nnewf=F\naxiom=F\nnewf=second\n[Main]\nsteps=4\n",
};

TEST(SettingsSave, TheTextIsWhatOneWritePerKeyGives) {
    for (const char* start : kStarts) {
        const std::string path = testenv::MakeTempDir("save") + "/doc.tdl";
        if (*start) {
            ASSERT_TRUE(testenv::WriteFile(path, start));
        }
        ASSERT_TRUE(SaveDocumentFile(path, SaverSettings(7)));
        EXPECT_EQ(testenv::ReadFile(path), PerKeyText(start, SaverSettings(7))) << start;
    }
}

// A disk that fills up part way, or a kill at that point: the old file stays exactly as it was.
TEST(SettingsSave, ASaveCutShortLeavesTheOldFileAsItWas) {
    const std::string old = "[Main]\naxiom=F\n";
    const std::size_t saved = PerKeyText(old, SaverSettings(3)).size();
    for (const testenv::AtTheLimit end : {testenv::AtTheLimit::WriteFails, testenv::AtTheLimit::Killed}) {
        for (const rlim_t limit :
             {rlim_t{0}, rlim_t{old.size() + 20}, rlim_t{saved / 2}, rlim_t{saved - 1}}) {
            const std::string path = testenv::MakeTempDir("cut") + "/doc.tdl";
            ASSERT_TRUE(testenv::WriteFile(path, old));
            const testenv::ChildEnd child = testenv::RunWithFileLimit(
                [&] { return !SaveDocumentFile(path, SaverSettings(3)); }, limit, end);
            if (end == testenv::AtTheLimit::Killed) {
                EXPECT_TRUE(child.killed) << limit;
            } else {
                EXPECT_EQ(child.status, 0) << limit;  // the save said it failed
            }
            EXPECT_EQ(testenv::ReadFile(path), old) << limit;
        }
    }
}

// Eight processes save the same document over and over: in the end the file is one saver's whole
// save, never a mix of several, and no key is lost.
TEST(SettingsSave, ConcurrentSavesEachLandWhole) {
    constexpr int kSavers = 8;
    constexpr int kRounds = 5;
    const std::string path = testenv::MakeTempDir("concurrent") + "/doc.tdl";
    std::vector<std::string> wholeSaves;
    for (int n = 0; n < kSavers; ++n) {
        const std::string alone = testenv::MakeTempDir("alone") + "/doc.tdl";
        ASSERT_TRUE(SaveDocumentFile(alone, SaverSettings(n)));
        wholeSaves.push_back(testenv::ReadFile(alone));
    }

    std::vector<pid_t> savers;
    for (int n = 0; n < kSavers; ++n) {
        const pid_t child = fork();
        if (child == 0) {
            bool ok = true;
            for (int round = 0; round < kRounds; ++round) ok = SaveDocumentFile(path, SaverSettings(n)) && ok;
            _exit(ok ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        savers.push_back(child);
    }
    for (const pid_t saver : savers) {
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string text = testenv::ReadFile(path);
    EXPECT_NE(std::find(wholeSaves.begin(), wholeSaves.end(), text), wholeSaves.end()) << text;
}

}  // namespace
