// The KDE plugin's way to a thumbnail, without KDE: the renderer's command line is the thumbnailer
// entry's, and the child that runs it is bounded in time and memory and leaves nothing behind.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/common/test_env.h"
#include "tests/document/render/png_pixels.h"
#include "thumbnail_command.h"

namespace {

// The Exec line of the thumbnailer entry with a file manager's size, input and output filled in.
std::vector<std::string> EntryCommand(const std::string& size, const std::string& input,
                                      const std::string& output) {
    const std::string entry = testenv::ReadFile(TENDRIL_SOURCE_DIR "/packaging/desktop/tendril.thumbnailer");
    const std::size_t exec = entry.find("\nExec=");
    std::istringstream line(entry.substr(exec + 6, entry.find('\n', exec + 1) - exec - 6));
    std::vector<std::string> words;
    for (std::string word; line >> word;)
        words.push_back(word == "%s" ? size : word == "%i" ? input : word == "%o" ? output : word);
    return words;
}

// Whether a process whose command line holds `mark` is running.
bool AnyProcessNamed(const std::string& mark) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string command = testenv::ReadFile(entry.path().string() + "/cmdline");
        for (char& c : command) c = c == '\0' ? ' ' : c;
        if (command.find(mark) != std::string::npos)
            return true;
    }
    return false;
}

TEST(ThumbnailCommand, IsTheThumbnailerEntrysExecLineWithTheSideBounded) {
    std::vector<std::string> entry = EntryCommand("256", "/docs/a b.tdl", "/tmp/out");
    ASSERT_EQ(entry.at(0), "tendril-render");
    entry[0] = "/usr/bin/tendril-render";
    EXPECT_EQ(ThumbnailArguments("/usr/bin/tendril-render", "/docs/a b.tdl", 256, "/tmp/out"), entry);
    std::vector<std::string> bounded = EntryCommand("1024", "d", "o");
    bounded[0] = "r";
    EXPECT_EQ(ThumbnailArguments("r", "d", 4096, "o"), bounded);
    EXPECT_EQ(ThumbnailArguments("r", "d", 0, "o")[5], "1");
}

// As the plugin runs it: into the file it made and holds, which then reads as the picture.
TEST(ThumbnailCommand, ARenderGoesIntoTheHeldFile) {
#if defined(TENDRIL_SANITIZED)
    GTEST_SKIP() << "a sanitized renderer cannot start under the plugin's memory bound";
#endif
    const std::string output = testenv::MakeTempDir("kde-thumbnail") + "/held.png";
    const int held = open(output.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    const ChildEnd end =
        RunBounded(ThumbnailArguments(TENDRIL_RENDER_PATH, TENDRIL_SOURCE_DIR "/examples/koch-snowflake.tdl",
                                      48, output),
                   ChildBounds{});
    std::string bytes(1 << 16, '\0');
    bytes.resize(static_cast<std::size_t>(std::max<ssize_t>(pread(held, bytes.data(), bytes.size(), 0), 0)));
    close(held);
    ASSERT_EQ(end, ChildEnd::Done);
    const Pixels picture = DecodePng(bytes);
    EXPECT_EQ(std::max(picture.width, picture.height), 48);
}

// Past the deadline the child and what it started are killed and waited for; past the memory bound
// its allocation fails; a program that cannot start is a failure.
TEST(ThumbnailCommand, ChildrenPastTheirBoundsEndAndLeaveNothing) {
    const std::string mark = "31.4159";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(RunBounded({"/bin/sh", "-c", "sleep " + mark + " & sleep " + mark}, ChildBounds{200}),
              ChildEnd::TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // What the child started was killed with it; on a busy machine the kernel may take a moment to end
    // it, as it is not the plugin's child to wait for.
    const auto killed = std::chrono::steady_clock::now();
    while (AnyProcessNamed("sleep " + mark) &&
           std::chrono::steady_clock::now() - killed < std::chrono::seconds(2))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(AnyProcessNamed("sleep " + mark));

    const std::string output = testenv::MakeTempDir("kde-thumbnail-memory") + "/large.png";
    EXPECT_EQ(
        RunBounded({TENDRIL_RENDER_PATH, "--new", "--size", "16384", output}, ChildBounds{60000, 64u << 20}),
        ChildEnd::Failed);
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(RunBounded({"/nonexistent/tendril-render"}, ChildBounds{}), ChildEnd::Failed);
    EXPECT_EQ(RunBounded({"/bin/false"}, ChildBounds{}), ChildEnd::Failed);
}

}  // namespace
