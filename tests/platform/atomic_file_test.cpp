// Whole-file replacement from parts: the bytes in order, the old file's permissions kept, nothing
// changed or left behind when the folder or the disk cannot take the new file (and the reason told),
// what killed writes left cleared by the next, symbolic links followed only as the kernel's
// protected-symlinks rule would; and writing into a file in place, for the caller that holds it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/link_follow.h"
#include "tests/common/limited_child.h"
#include "tests/common/test_env.h"

namespace {

std::size_t EntriesIn(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

mode_t PermissionsOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

mode_t CurrentUmaskForTest() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

TEST(AtomicFile, PartsAreWrittenInOrderWithOrWithoutTheFlush) {
    const std::string folder = testenv::MakeTempDir("parts");
    // Large enough that the system may take a part in more than one piece.
    const std::string block(3 << 20, 'b');
    for (const FileFlush flush : {FileFlush::BeforeRename, FileFlush::None}) {
        const std::string path = folder + "/picture.bmp";
        ASSERT_TRUE(ReplaceFileAtomically(path, {"head", "", block, "tail"}, 0666, flush));
        EXPECT_EQ(testenv::ReadFile(path), "head" + block + "tail");
        ASSERT_TRUE(ReplaceFileAtomically(path, {}, 0666, flush));
        EXPECT_EQ(testenv::ReadFile(path), "");
        EXPECT_EQ(EntriesIn(folder), 1u);  // no temporary file stays behind
    }
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissions) {
    const std::string path = testenv::MakeTempDir("mode") + "/picture.bmp";
    ASSERT_TRUE(testenv::WriteFile(path, "old"));
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(ReplaceFileAtomically(path, {"new"}, 0666, FileFlush::None));
    EXPECT_EQ(testenv::ReadFile(path), "new");
    EXPECT_EQ(PermissionsOf(path), 0640u);
}

TEST(AtomicFile, AReadOnlyFolderLeavesTheOldFileAndNoTemporary) {
    const std::string folder = testenv::MakeTempDir("read-only");
    const std::string path = folder + "/picture.bmp";
    ASSERT_TRUE(testenv::WriteFile(path, "old"));
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    EXPECT_FALSE(ReplaceFileAtomically(path, {"new", "er"}, 0666, FileFlush::None));
    EXPECT_FALSE(ReplaceFileAtomically(folder, {"a folder"}, 0666, FileFlush::None));
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(testenv::ReadFile(path), "old");
    EXPECT_EQ(EntriesIn(folder), 1u);
}

// A write killed before its rename leaves its temporary file, pre-allocated to the full size; the next
// write to the same target removes it, and one still held by a living writer stays.
TEST(AtomicFile, AWriteRemovesTheTemporaryFilesKilledWritesLeft) {
    const std::string folder = testenv::MakeTempDir("stale");
    const std::string path = folder + "/picture.bmp";
    ASSERT_TRUE(testenv::WriteFile(path, "old"));
    const std::string block(1 << 16, 'p');
    for (const FileFlush flush : {FileFlush::None, FileFlush::BeforeRename}) {
        const testenv::ChildEnd killed =
            testenv::RunWithFileLimit([&] { return ReplaceFileAtomically(path, {block}, 0666, flush); }, 4096,
                                      testenv::AtTheLimit::Killed);
        EXPECT_TRUE(killed.killed);
    }
    EXPECT_EQ(testenv::ReadFile(path), "old");
    ASSERT_EQ(EntriesIn(folder), 2u);  // the old file and the second leftover: it cleared the first

    // Another process's write in progress, another target's leftover and a name that only looks alike.
    const std::string held = folder + "/.picture.bmp.partial-Held00";
    ASSERT_TRUE(testenv::WriteFile(held, "in progress"));
    const int holder = open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    ASSERT_TRUE(testenv::WriteFile(folder + "/.other.bmp.partial-Abcdef", "x"));
    ASSERT_TRUE(testenv::WriteFile(folder + "/.picture.bmp.partial-toolong", "x"));

    ASSERT_TRUE(ReplaceFileAtomically(path, {"new"}, 0666, FileFlush::None));
    EXPECT_EQ(testenv::ReadFile(path), "new");
    EXPECT_EQ(testenv::NamesIn(folder),
              (std::vector<std::string>{".other.bmp.partial-Abcdef", ".picture.bmp.partial-Held00",
                                        ".picture.bmp.partial-toolong", "picture.bmp"}));
    close(holder);
}

// A disk that fills up at any point of the write: false, the old file whole, nothing left behind.
TEST(AtomicFile, AFullDiskAtAnyPointLeavesTheOldFile) {
    const std::string folder = testenv::MakeTempDir("full");
    const std::string path = folder + "/settings.tdl";
    ASSERT_TRUE(testenv::WriteFile(path, "old"));
    const std::string bytes(10000, 'n');
    for (const rlim_t limit : {0, 1, 4096, 9999}) {
        for (const FileFlush flush : {FileFlush::None, FileFlush::BeforeRename}) {
            const testenv::ChildEnd child = testenv::RunWithFileLimit(
                [&] {
                    return !ReplaceFileAtomically(path, {bytes.substr(0, 10), bytes.substr(10)}, 0666, flush);
                },
                limit, testenv::AtTheLimit::WriteFails);
            EXPECT_EQ(child.status, 0) << limit;
            EXPECT_EQ(testenv::ReadFile(path), "old") << limit;
            EXPECT_EQ(EntriesIn(folder), 1u) << limit;
        }
    }
}

// A file its maker holds open gets the new bytes under the same identity, shorter than the old ones;
// what is not a regular file, or is read-only, is refused and left as it was, without blocking.
TEST(InPlaceFile, TheHeldFileGetsTheBytesAndOtherKindsAreRefused) {
    const std::string folder = testenv::MakeTempDir("in-place");
    const std::string path = folder + "/thumbnail-XXXXXX";
    ASSERT_TRUE(testenv::WriteFile(path, "an older, longer content"));
    const int held = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    const std::string_view parts[] = {"new", "", "bytes"};
    ASSERT_TRUE(WriteFileInPlace(path, parts, 0666));
    char read[64] = {};
    EXPECT_EQ(pread(held, read, sizeof read, 0), 8);
    EXPECT_EQ(std::string(read), "newbytes");
    close(held);
    EXPECT_EQ(EntriesIn(folder), 1u);

    ASSERT_TRUE(WriteFileInPlace(folder + "/new.png", parts, 0640));
    EXPECT_EQ(testenv::ReadFile(folder + "/new.png"), "newbytes");
    EXPECT_EQ(PermissionsOf(folder + "/new.png"), 0640u & ~CurrentUmaskForTest());

    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(WriteFileInPlace(fifo, parts, 0666));
    const std::string sealed = folder + "/read-only.png";
    ASSERT_TRUE(testenv::WriteFile(sealed, "old"));
    ASSERT_EQ(chmod(sealed.c_str(), 0444), 0);
    EXPECT_FALSE(WriteFileInPlace(sealed, parts, 0666));
    EXPECT_EQ(testenv::ReadFile(sealed), "old");
    EXPECT_FALSE(WriteFileInPlace(folder, parts, 0666));
    EXPECT_FALSE(WriteFileInPlace(folder + "/no/such/folder.png", parts, 0666));
}

// A disk that fills up during the write leaves the file empty, never a picture cut short.
TEST(InPlaceFile, AFullDiskLeavesTheFileEmpty) {
    const std::string path = testenv::MakeTempDir("in-place-full") + "/thumbnail.png";
    ASSERT_TRUE(testenv::WriteFile(path, ""));
    const std::string bytes(10000, 'n');
    const std::string_view parts[] = {bytes};
    const testenv::ChildEnd child = testenv::RunWithFileLimit(
        [&] { return !WriteFileInPlace(path, parts, 0666); }, 4096, testenv::AtTheLimit::WriteFails);
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(testenv::ReadFile(path), "");
}

// A write through a link: the link stays, its target takes the bytes. Own links are followed also in
// a sticky folder anyone may write to, along a chain, and to a file that does not exist yet.
TEST(AtomicFile, AnOwnLinkStaysALinkAndItsTargetIsReplaced) {
    const std::string folder = testenv::MakeTempDir("own-link");
    const std::string shared = folder + "/shared";
    ASSERT_EQ(mkdir(shared.c_str(), 01777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string victim = folder + "/settings.tdl";
    ASSERT_TRUE(testenv::WriteFile(victim, "old"));
    ASSERT_EQ(symlink("../settings.tdl", (shared + "/first").c_str()), 0);
    ASSERT_EQ(symlink((shared + "/first").c_str(), (shared + "/second").c_str()), 0);
    ASSERT_EQ(symlink("new.tdl", (folder + "/dangling").c_str()), 0);

    ASSERT_TRUE(ReplaceFileAtomically(shared + "/second", {"new"}, 0666, FileFlush::BeforeRename));
    EXPECT_EQ(testenv::ReadFile(victim), "new");
    ASSERT_TRUE(ReplaceFileAtomically(folder + "/dangling", {"made"}, 0666, FileFlush::None));
    EXPECT_EQ(testenv::ReadFile(folder + "/new.tdl"), "made");
    for (const char* link : {"/shared/first", "/shared/second", "/dangling"}) {
        struct stat info {};
        ASSERT_EQ(lstat((folder + link).c_str(), &info), 0) << link;
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << link;
    }
}

// The rule of the kernel's protected symlinks: a link in a sticky folder anyone may write to is
// followed only when the writer owns it or the folder's owner does. Links and folders owned by
// another user are made by root (lchown), the user every CI run is.
TEST(AtomicFile, ALinkAnotherUserPlantedInASharedFolderIsRefused) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a link and a folder to another user";
    constexpr uid_t kOther = 65534;
    const uid_t self = geteuid();
    struct Case {
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {01777, self, kOther, false},   // planted in a folder such as /tmp
        {01777, kOther, self, true},    // the writer's own link
        {01777, kOther, kOther, true},  // the folder's owner's link
        {00777, self, kOther, true},    // not sticky: the link could be replaced anyway
        {01775, self, kOther, true},    // sticky, but not writable by anyone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.folderMode << std::dec << " folder of "
                                        << c.folderOwner << ", link of " << c.linkOwner);
        const std::string folder = testenv::MakeTempDir("planted");
        const std::string shared = folder + "/shared";
        const std::string victim = folder + "/important.txt";
        const std::string link = shared + "/out.png";
        ASSERT_TRUE(testenv::WriteFile(victim, "precious"));
        ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
        ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);

        FileWriteError error;
        EXPECT_EQ(ReplaceFileAtomically(link, {"picture"}, 0666, FileFlush::None, &error), c.followed);
        EXPECT_EQ(testenv::ReadFile(victim), c.followed ? "picture" : "precious");
        const std::string_view inPlace[] = {"thumbnail"};
        EXPECT_EQ(WriteFileInPlace(link, inPlace, 0666), c.followed);
        EXPECT_EQ(testenv::ReadFile(victim), c.followed ? "thumbnail" : "precious");
        struct stat info {};
        ASSERT_EQ(lstat(link.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        if (!c.followed) {
            EXPECT_EQ(DescribeFileWriteError(error),
                      link +
                          " is a symbolic link that another user made in a folder anyone may write to; it "
                          "is not followed");
            EXPECT_EQ(testenv::NamesIn(shared), std::vector<std::string>{"out.png"});
        }
    }
}

// A name of up to the system's 255 bytes takes a temporary name that still fits, and the next write's
// clean-up still recognises what a killed write of it left.
TEST(AtomicFile, ANameAtTheLengthLimitIsWritten) {
    const std::string folder = testenv::MakeTempDir("long-name");
    for (const std::size_t length : {240u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".tdl";
        const std::string path = folder + "/" + name;
        const testenv::ChildEnd killed = testenv::RunWithFileLimit(
            [&] { return ReplaceFileAtomically(path, {std::string(8192, 'k')}, 0666, FileFlush::None); },
            4096, testenv::AtTheLimit::Killed);
        EXPECT_TRUE(killed.killed);
        EXPECT_EQ(EntriesIn(folder), 1u);  // the killed write's temporary file
        FileWriteError error;
        ASSERT_TRUE(ReplaceFileAtomically(path, {"saved"}, 0666, FileFlush::BeforeRename, &error))
            << DescribeFileWriteError(error);
        EXPECT_EQ(testenv::ReadFile(path), "saved");
        EXPECT_EQ(testenv::NamesIn(folder), std::vector<std::string>{name});
        std::filesystem::remove(path);
    }
}

// Every failure says why, in the system's words where the system refused.
TEST(AtomicFile, AFailedWriteSaysWhy) {
    const std::string folder = testenv::MakeTempDir("why");
    const std::string readOnly = folder + "/read-only";
    ASSERT_EQ(mkdir(readOnly.c_str(), 0555), 0);
    const std::string lockedFile = folder + "/locked.tdl";
    ASSERT_TRUE(testenv::WriteFile(lockedFile, "old"));
    ASSERT_EQ(chmod(lockedFile.c_str(), 0444), 0);
    struct Case {
        std::string path;
        std::string why;
    };
    const Case cases[] = {
        {readOnly + "/a.png", "the folder " + readOnly + " is read-only"},
        {lockedFile, "the file is read-only"},
        {folder, "it is not a regular file"},
        {folder + "/" + std::string(256, 'n'), "File name too long"},
        {folder + "/missing/a.png", "No such file or directory"},
    };
    for (const Case& c : cases) {
        FileWriteError error;
        EXPECT_FALSE(ReplaceFileAtomically(c.path, {"new"}, 0666, FileFlush::None, &error)) << c.path;
        EXPECT_EQ(DescribeFileWriteError(error), c.why) << c.path;
    }
    // A disk that fills up: the file size limit stands for it.
    const testenv::ChildEnd full = testenv::RunWithFileLimit(
        [&] {
            FileWriteError error;
            return !ReplaceFileAtomically(folder + "/full.bmp", {std::string(8192, 'f')}, 0666,
                                          FileFlush::None, &error) &&
                   DescribeFileWriteError(error) == "File too large";
        },
        4096, testenv::AtTheLimit::WriteFails);
    EXPECT_EQ(full.status, 0);
}

}  // namespace
