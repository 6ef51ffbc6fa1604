// Whole-file replacement from parts: the bytes in order, the old file's permissions kept, and nothing
// changed or left behind when the folder cannot take the new file.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/atomic_file.h"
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

}  // namespace
