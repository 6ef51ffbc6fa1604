/*
 * Checks ShellOpen by putting a script named xdg-open ahead of the others on PATH and reading back
 * the arguments it was started with. SetUp writes the script and changes PATH, OpenAndRecord names
 * a new record file in the environment before it opens a text, and TearDown undoes the environment
 * changes. Environment and working directory belong to the whole process, so these tests must not
 * share it with others running at the same time.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/shell_open.h"
#include "tests/common/test_env.h"

namespace {

// Puts a fake `xdg-open` first on PATH; it writes its arguments, each followed by a zero byte, to a file.
class FakeOpener : public testing::Test {
  protected:
    void SetUp() override {
        m_folder = testenv::MakeTempDir("fake_opener");
        const std::string script = m_folder + "/xdg-open";
        // The record is written under a .part name and then renamed, so the waiting test finds
        // either no record or a complete one.
        ASSERT_TRUE(testenv::WriteFile(script,
                                       "#!/bin/sh\n"
                                       "printf '%s\\0' \"$@\" > \"$FAKE_OPENER_RECORD.part\"\n"
                                       "mv \"$FAKE_OPENER_RECORD.part\" \"$FAKE_OPENER_RECORD\"\n"));
        ASSERT_EQ(chmod(script.c_str(), 0755), 0);
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (m_folder + ":" + m_oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", m_oldPath.c_str(), 1);
        unsetenv("FAKE_OPENER_RECORD");
    }

    // Opens the text and returns the arguments the opener received.
    std::vector<std::string> OpenAndRecord(const std::string& text) {
        // A new number for each call keeps the wait below from ending on the record of an earlier
        // one.
        const std::string record = m_folder + "/record" + std::to_string(++m_opened);
        setenv("FAKE_OPENER_RECORD", record.c_str(), 1);
        EXPECT_TRUE(ShellOpen(text));
        std::string bytes;
        // The opener may still be running when ShellOpen returns, so wait up to 1000 x 10 ms,
        // about ten seconds.
        for (int wait = 0; wait < 1000 && access(record.c_str(), F_OK) != 0; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        bytes = testenv::ReadFile(record);
        std::vector<std::string> arguments;
        // Each zero byte ends an argument, so an empty argument still counts, while bytes after
        // the last zero would be dropped.
        for (std::size_t start = 0, zero; (zero = bytes.find('\0', start)) != std::string::npos;
             start = zero + 1) {
            arguments.push_back(bytes.substr(start, zero - start));
        }
        return arguments;
    }

    std::string m_folder;
    std::string m_oldPath;
    int m_opened = 0;
};

TEST_F(FakeOpener, PassesPathWithSpacesAndShellCharsAsOneArgument) {
    const std::string path = m_folder + "/my fern; touch pwned $(touch pwned2) `id` 'q\"&|*.wrl";
    ASSERT_TRUE(testenv::WriteFile(path, "#VRML V2.0 utf8\n"));
    EXPECT_EQ(OpenAndRecord(path), std::vector<std::string>{path});
    // A shell that read the path would have run these touch commands in the working directory.
    EXPECT_NE(access("pwned", F_OK), 0);
    EXPECT_NE(access("pwned2", F_OK), 0);
}

TEST_F(FakeOpener, PassesAddressesAsIsAndKeepsDashPathsFromOptions) {
    const std::string mail = "mailto:dev@example.org?subject=Tendril & more";
    EXPECT_EQ(OpenAndRecord(mail), std::vector<std::string>{mail});

    char* previous = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(m_folder.c_str()), 0);
    ASSERT_TRUE(testenv::WriteFile(m_folder + "/--help", ""));
    // The bare name is found only from inside the folder; the ./ expected below stops the opener
    // from reading it as an option.
    const std::vector<std::string> dashed = OpenAndRecord("--help");
    ASSERT_EQ(chdir(previous), 0);
    std::free(previous);
    EXPECT_EQ(dashed, std::vector<std::string>{"./--help"});
}

TEST_F(FakeOpener, FailsForAMissingFileOrAMissingOpener) {
    EXPECT_FALSE(ShellOpen(m_folder + "/no scene yet.wrl"));
    EXPECT_FALSE(ShellOpen(""));
    const std::string empty = testenv::MakeTempDir("no_opener");
    setenv("PATH", empty.c_str(), 1);
    EXPECT_FALSE(ShellOpen("https://example.org/"));
}

}  // namespace
