/*
 * Tests reading and writing INI files through the private profile calls. The read tests write a
 * file byte for byte, then compare single values, zero-separated name lists and integers with what
 * the calls return. The write tests compare the whole file afterwards, so a changed byte in an
 * untouched line shows up. The rest covers writes that must fail and leave the old content, files
 * that are not ordinary, and several threads writing to one file.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "tests/common/test_env.h"

namespace {

using namespace std::string_view_literals;
using testenv::ReadFile;
using testenv::WriteFile;

std::string NewFile(const std::string& bytes) {
    const std::string path = testenv::MakeTempDir("profile") + "/file.ini";
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has one to
    // return.
    EXPECT_TRUE(WriteFile(path, bytes));
    return path;
}

// Fit for single values only: the returned count is compared with the length up to the first zero,
// which a name list would not match.
std::string Get(const std::string& path, const char* section, const char* key, const char* fallback = "fb") {
    char buffer[256];
    const DWORD n = GetPrivateProfileStringA(section, key, fallback, buffer, sizeof buffer, path.c_str());
    EXPECT_EQ(n, std::string(buffer).size());
    return buffer;
}

// A zero-separated list made readable: every zero shown as '|'.
std::string Bars(std::string text) {
    for (char& c : text) c = c == '\0' ? '|' : c;
    return text;
}

// The file is a string_view so that contents with embedded zeros keep their full length.
struct ReadCase {
    std::string_view file;
    const char* section;
    const char* key;
    const char* expected;
};

TEST(Profile, ReadsValuesByTheProfileRules) {
    // Names match without regard to case, the first of two equal keys wins, and the value starts
    // after the first '='. An empty value is still a value: "key=" gives "" and not the fallback.
    // A header without its closing bracket opens no section, and stray bytes before a good header
    // do no harm.
    const ReadCase cases[] = {
        {"[Main]\nkey=value\n", "Main", "key", "value"},
        {"[MAIN]\nKEY=value\n", "main", "Key", "value"},
        {"[Main]\r\nkey=crlf\r\nnext=x\r\n", "Main", "key", "crlf"},
        {"\xEF\xBB\xBF[Main]\nkey=bom\n", "Main", "key", "bom"},
        {"; comment\n\n[Main]\n; key=commented\n\n  key  =  spaced value  \n", "Main", "key", "spaced value"},
        {"[Other]\nkey=other\n[Main]\nkey=main\n", "Main", "key", "main"},
        {"[Main]\nkey=first\nkey=second\n", "Main", "key", "first"},
        {"[Main]\nkey=a=b\n", "Main", "key", "a=b"},
        {"[Main]\nkey=\n", "Main", "key", ""},
        {"[Main]\nkey=no newline at end", "Main", "key", "no newline at end"},
        {"[Main]\nother=1\n", "Main", "key", "fb"},
        {"[Other]\nkey=1\n", "Main", "key", "fb"},
        {"key=outside any section\n", "Main", "key", "fb"},
        {"\x01\x02\xff\x00\x00[Main\n=\n\n"sv, "Main", "key", "fb"},
        {"\x00\xff\n[Main]\nkey=v\n\x00\x00"sv, "Main", "key", "v"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(Bars(std::string(c.file)));
        EXPECT_EQ(Get(NewFile(std::string(c.file)), c.section, c.key), c.expected);
    }
    // The fallback loses its trailing blanks, and a null fallback counts as empty.
    EXPECT_EQ(Get("/nonexistent/folder/file.ini", "Main", "key", "fallback  "), "fallback");
    EXPECT_EQ(Get("/nonexistent/folder/file.ini", "Main", "key", nullptr), "");
}

TEST(Profile, CutsValuesAndListsToTheBuffer) {
    const std::string path = NewFile("[Main]\nkey=abcdefgh\nab=1\ncd=2\n");
    char buffer[8];
    // The fill shows where writing stops. With size 5, four characters and the closing zero are
    // written, the sixth byte keeps its X, and the count leaves out the zero.
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileStringA("Main", "key", "", buffer, 5, path.c_str()), 4u);
    EXPECT_EQ(std::string(buffer, 6), std::string("abcd\0X", 6));
    EXPECT_EQ(GetPrivateProfileStringA("Main", "key", "", buffer, 0, path.c_str()), 0u);

    char list[32];
    // A null key asks for the names of the section's keys. Each name ends in a zero and one more
    // closes the list: "key", "ab" and "cd" take 4 + 3 + 3 = 10, and the closing zero is not
    // counted.
    DWORD n = GetPrivateProfileStringA("Main", nullptr, "", list, sizeof list, path.c_str());
    EXPECT_EQ(n, 10u);
    EXPECT_EQ(Bars(std::string(list, n + 1)), "key|ab|cd||");
    std::memset(list, 'X', sizeof list);
    // A list that does not fit is cut so that two zeros still end it, and the count is then the
    // size less 2. Size 8 leaves 6 for "key", a zero and "ab"; the ninth byte is untouched.
    n = GetPrivateProfileStringA("main", nullptr, "", list, 8, path.c_str());
    EXPECT_EQ(n, 6u);
    EXPECT_EQ(Bars(std::string(list, 9)), "key|ab||X");
    // Size 5 leaves 3, just enough for "key".
    n = GetPrivateProfileStringA("Main", nullptr, "", list, 5, path.c_str());
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(Bars(std::string(list, 5)), "key||");

    // Even an empty list gets two zeros, so a caller walking the names finds an end.
    n = GetPrivateProfileStringA("Missing", nullptr, "", list, sizeof list, path.c_str());
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(Bars(std::string(list, 2)), "||");
    // A null section lists the section names instead, spelled as in the file.
    n = GetPrivateProfileStringA(nullptr, nullptr, "", list, sizeof list, NewFile("[A]\n[b]\n").c_str());
    EXPECT_EQ(Bars(std::string(list, n + 1)), "A|b||");
}

TEST(Profile, ReadsIntegers) {
    const std::string path = NewFile(
        "[Main]\nplain=42\nnegative=-7\nleading=12abc\ntext=abc\nempty=\nhuge=99999999999\ntiny=-"
        "99999999999\n");
    // Digits are read up to the first other character, so "12abc" gives 12 and "abc" gives 0. The
    // default 5 stands in only for a missing or empty value, and numbers out of range stop at the
    // limits of a 32-bit integer.
    struct {
        const char* key;
        INT expected;
    } const cases[] = {{"plain", 42}, {"negative", -7}, {"leading", 12},      {"text", 0},
                       {"empty", 5},  {"missing", 5},   {"huge", 2147483647}, {"tiny", -2147483647 - 1}};
    for (const auto& c : cases) {
        // The call returns an unsigned number, so negative values need the cast back.
        EXPECT_EQ(static_cast<INT>(GetPrivateProfileIntA("Main", c.key, 5, path.c_str())), c.expected)
            << c.key;
    }
}

// A null value deletes the key, and a null key deletes the whole section.
struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

TEST(Profile, WritesKeepingEveryOtherLine) {
    // A replaced line keeps everything up to its '=', so "KEY = old" becomes "KEY =new". An added
    // key goes after the section's last entry but before the blank line that sets off the next
    // section. A last line without a newline gets one before a new section follows. Added lines
    // take the file's own line ending, and deleting a section takes its comments along, up to the
    // next header.
    const WriteCase cases[] = {
        {"replace in place", "; head\n[Main]\na=1\nKEY = old\nb=2\n", "main", "key", "new",
         "; head\n[Main]\na=1\nKEY =new\nb=2\n"},
        {"append at end of section", "[Main]\na=1\n\n[Next]\nb=2\n", "Main", "c", "3",
         "[Main]\na=1\nc=3\n\n[Next]\nb=2\n"},
        {"append to empty section", "[Main]\n[Next]\n", "Main", "c", "3", "[Main]\nc=3\n[Next]\n"},
        {"new section at end", "[A]\nx=1", "Main", "k", "v", "[A]\nx=1\n[Main]\nk=v\n"},
        {"crlf file gets crlf lines", "[Main]\r\na=1\r\n", "Main", "b", "2", "[Main]\r\na=1\r\nb=2\r\n"},
        {"crlf kept on replace", "[Main]\r\na=1\r\n", "Main", "a", "9", "[Main]\r\na=9\r\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[Main]\na=1\n", "Main", "a", "2", "\xEF\xBB\xBF[Main]\na=2\n"},
        {"delete key", "[Main]\na=1\nb=2\n", "Main", "A", nullptr, "[Main]\nb=2\n"},
        {"delete section", "[A]\nx=1\n[Main]\na=1\n; c\n[B]\ny=2\n", "MAIN", nullptr, nullptr,
         "[A]\nx=1\n[B]\ny=2\n"},
        {"delete first section keeps mark", "\xEF\xBB\xBF[Main]\na=1\n[B]\n", "Main", nullptr, nullptr,
         "\xEF\xBB\xBF[B]\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = NewFile(c.before);
        EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, path.c_str()));
        EXPECT_EQ(ReadFile(path), c.after);
    }
}

TEST(Profile, CreatesTheFileAndReadsBackWhatItWrote) {
    const std::string path = testenv::MakeTempDir("profile-new") + "/doc.tdl";
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "Line Width", "1.", path.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "axiom", "F++F++F", path.c_str()));
    // An empty value is written as "newb="; only a null one deletes.
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "newb", "", path.c_str()));
    // Matches "Line Width" despite the case, so the line is replaced where it stands and keeps its
    // first spelling.
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "line width", "2.5", path.c_str()));
    EXPECT_EQ(ReadFile(path), "[Main]\nLine Width=2.5\naxiom=F++F++F\nnewb=\n");
    EXPECT_EQ(Get(path, "Main", "LINE WIDTH"), "2.5");

    const std::string missing = testenv::MakeTempDir("profile-missing") + "/none.ini";
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "key", nullptr, missing.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("Main", nullptr, nullptr, missing.c_str()));
    EXPECT_NE(access(missing.c_str(), F_OK), 0) << "deleting nothing creates no file";
}

TEST(Profile, ReplacementKeepsPermissionsAndSymbolicLinks) {
    const std::string folder = testenv::MakeTempDir("profile-link");
    const std::string target = folder + "/real.ini";
    const std::string link = folder + "/link.ini";
    ASSERT_TRUE(WriteFile(target, "[Main]\na=1\n"));
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    // The link's text is relative, so it must be resolved from the link's folder and not from the
    // current one.
    ASSERT_EQ(symlink("real.ini", link.c_str()), 0);
    // The write has to land in the target: replacing the link itself would leave real.ini with the
    // old value. The 0640 set above must also survive, though a new file would normally get its
    // mode from the umask.
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "a", "2", link.c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "[Main]\na=2\n");
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(Profile, RefusesWritesThatWouldCorruptTheFile) {
    const std::string before = "[Main]\na=1\n";
    const std::string path = NewFile(before);
    // Each case would change how the file reads back. A line feed in a value could start a
    // section, ']' would end the header early, '=' would move the split between key and value, and
    // a leading '[' or ';' would turn the key into a header or a comment.
    struct {
        const char* section;
        const char* key;
        const char* value;
    } const cases[] = {{"Main", "a", "1\n[Evil]\nb=2"},
                       {"Main", "a\nb", "1"},
                       {"Ma]in", "a", "1"},
                       {"Main", "a=b", "1"},
                       {"Main", "[a", "1"},
                       {"Main", ";a", "1"},
                       {"Main", "", "1"},
                       {nullptr, "a", "1"},
                       {"", "a", "1"}};
    for (const auto& c : cases)
        EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, path.c_str()));
    // One comparison covers the whole loop, since all cases write to the same file.
    EXPECT_EQ(ReadFile(path), before);
}

TEST(Profile, FailedWriteLeavesTheOldFile) {
    const std::string folder = testenv::MakeTempDir("profile-ro");
    const std::string path = folder + "/file.ini";
    const std::string before = "[Main]\na=1\n";
    ASSERT_TRUE(WriteFile(path, before));

    // The folder is still writable here, so a replacement by renaming would succeed; the file's
    // own read-only mode has to be respected.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(WritePrivateProfileStringA("Main", "a", "2", path.c_str()));
    EXPECT_EQ(ReadFile(path), before);
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);

    // Now the file is writable but nothing can be created in its folder. This needs an ordinary
    // user, because root is not held back by these bits.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    EXPECT_FALSE(WritePrivateProfileStringA("Main", "a", "2", path.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("Main", "a", "2", (folder + "/new.ini").c_str()));
    // Put back so that the next part fails through the size limit and not through the folder's
    // mode.
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(ReadFile(path), before);

    EXPECT_FALSE(WritePrivateProfileStringA("Main", "a", "2", "/nonexistent/folder/file.ini"));

    // A file size limit stands in for a full disk: the temporary file cannot be written whole.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write fail with an error instead.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again without privileges. The old file's
    // 11 bytes fit in 64, the new value of 200 does not.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the limit holds for the whole process and must
    // be lifted before anything else writes.
    const BOOL written = WritePrivateProfileStringA("Main", "a", std::string(200, 'x').c_str(), path.c_str());
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(std::filesystem::directory_iterator(folder)->path().filename(), "file.ini")
        << "no temporary left";
}

TEST(Profile, PipesAndHugeFilesNeitherHangNorCrash) {
    const std::string folder = testenv::MakeTempDir("profile-odd");
    const std::string fifo = folder + "/pipe.ini";
    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(Get(fifo, "Main", "key"), "fb");
    EXPECT_FALSE(WritePrivateProfileStringA("Main", "key", "1", fifo.c_str()));
    // This device never reports an end, so reading until one would not stop.
    EXPECT_EQ(Get("/dev/zero", "Main", "key"), "fb");

    const std::string huge = folder + "/huge.ini";
    ASSERT_TRUE(WriteFile(huge, "[Main]\nkey=1\n"));
    // The key stands in the first bytes, yet the fallback comes back: a file this large is refused
    // as a whole, not read in part.
    ASSERT_EQ(truncate(huge.c_str(), 64ll << 20), 0);  // sparse, so cheap
    EXPECT_EQ(Get(huge, "Main", "key"), "fb");
    EXPECT_FALSE(WritePrivateProfileStringA("Main", "key", "2", huge.c_str()));
}

// A write rewrites the whole file, so two writers starting from the same old content would lose
// one of the keys unless they take turns.
TEST(Profile, ConcurrentWritersLoseNoKey) {
    const std::string path = testenv::MakeTempDir("profile-threads") + "/file.ini";
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t, &path] {
            for (int i = 0; i < 20; ++i) {
                const std::string key = std::to_string(t) + "-" + std::to_string(i);
                WritePrivateProfileStringA("Main", key.c_str(), "x", path.c_str());
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    // The 80 names take 360 bytes with their zeros, so the list is not cut.
    char list[4096];
    const DWORD n = GetPrivateProfileStringA("Main", nullptr, "", list, sizeof list, path.c_str());
    // The count takes in the zero after each name but not the closing one, so zeros equal names: 4
    // threads times 20 keys.
    EXPECT_EQ(std::count(list, list + n, '\0'), 80);
}

}  // namespace
