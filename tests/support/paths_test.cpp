/*
 * Checks the functions that take paths apart and rebuild them, the lookup of a path as stored on
 * disk, and the paths and handles of loaded modules. The path functions work on text alone, so
 * their cases need no files; the lookup uses a temporary directory, and the module tests inspect
 * the running test program and the C library.
 */
#include <gnu/libc-version.h>
#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "support/module_paths.h"
#include "support/paths.h"
#include "tests/common/test_env.h"

namespace {

// The last field is the whole path after its file has moved up one directory, not just the
// directory's name.
struct PathCase {
    const char* path;
    const char* directory;
    const char* fileTitle;
    const char* fileName;
    const char* parent;
};

TEST(Paths, SplitsAndMovesUp) {
    // Only the last dot starts an extension, and only within the file name: "x.tar.gz" has the
    // title "x.tar" and "/dir.d/name" has no extension. A path with no directory left to drop,
    // such as "/x.dll" or "Bin/x.dll", stays as it is.
    const PathCase cases[] = {
        {"/App/Bin/x.so", "/App/Bin/", "x", "x.so", "/App/x.so"},
        {"/A/B/C/x.dll", "/A/B/C/", "x", "x.dll", "/A/B/x.dll"},
        {"/x.dll", "/", "x", "x.dll", "/x.dll"},
        {"Bin/x.dll", "Bin/", "x", "x.dll", "Bin/x.dll"},
        {"a/b/c", "a/b/", "c", "c", "a/c"},
        {"x.tar.gz", "", "x.tar", "x.tar.gz", "x.tar.gz"},
        {"/dir.d/name", "/dir.d/", "name", "name", "/name"},
        {"/Pictures/", "/Pictures/", "", "", "/"},
        {"", "", "", "", ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathDirectory(c.path), c.directory);
        EXPECT_EQ(PathFileTitle(c.path), c.fileTitle);
        EXPECT_EQ(PathFileName(c.path), c.fileName);
        CString path = c.path;
        // The function changes its argument and also returns the result, so both are checked.
        EXPECT_EQ(PathParentDirectory(path), c.parent);
        EXPECT_EQ(path, c.parent);
    }
    EXPECT_EQ(PathParts("/App/Bin/x.so", PATH_DIRECTORY | PATH_EXTENSION), "/App/Bin/.so");
    EXPECT_EQ(PathParts("/App/Bin/x.so", PATH_DRIVE), "");
}

TEST(Paths, ReplacesPartsAndJoinsWithSeparatorAndDot) {
    CString scene = "/Pictures/fern.tdl";
    EXPECT_EQ(PathReplaceExtension(scene, ".wrl"), "/Pictures/fern.wrl");
    // A dot is added when the extension comes without one, and an empty extension removes the dot
    // as well.
    EXPECT_EQ(PathReplaceExtension(scene, "gz"), "/Pictures/fern.gz");
    EXPECT_EQ(PathReplaceExtension(scene, ""), "/Pictures/fern");

    CString module = "/App/x.dll";
    // The returned value is ignored here; the next line depends on module itself having become
    // "/App/Log/x.dll".
    PathAppendSubdirectory(module, "Log");
    EXPECT_EQ(PathReplaceExtension(module, ".log"), "/App/Log/x.log");
    EXPECT_EQ(PathAppendSubdirectory(module, nullptr), "/App/Log/x.log");
    EXPECT_EQ(PathAppendSubdirectory(module, ""), "/App/Log/x.log");

    CString bare = "x.dll";
    EXPECT_EQ(PathAppendSubdirectory(bare, "Log"), "Log/x.dll");
    EXPECT_EQ(PathReplaceDirectory(bare, "/opt/app"), "/opt/app/x.dll");
    // Only the title is replaced; ".dll" stays.
    EXPECT_EQ(PathReplaceFileName(bare, "y"), "/opt/app/y.dll");
}

TEST(LongPathName, GivesStoredNamesAndStopsAtAMissingComponent) {
    const std::string root = testenv::MakeTempDir("long_path");
    ASSERT_EQ(mkdir((root + "/Long Folder").c_str(), 0755), 0);
    ASSERT_TRUE(testenv::WriteFile(root + "/Long Folder/file.txt", "x"));

    CString out;
    // The doubled slash comes back unchanged, so separators are copied rather than tidied.
    EXPECT_TRUE(LongPathName((root + "//Long Folder/file.txt").c_str(), out));
    EXPECT_EQ(out, root + "//Long Folder/file.txt");
    EXPECT_TRUE(LongPathName((root + "/Long Folder/").c_str(), out));
    EXPECT_EQ(out, root + "/Long Folder/");

    EXPECT_FALSE(LongPathName((root + "/Long Folder/missing/file.txt").c_str(), out));
    // A missing component leaves the earlier result in out, whereas a null path empties it.
    EXPECT_EQ(out, root + "/Long Folder/");
    EXPECT_FALSE(LongPathName(nullptr, out));
    EXPECT_EQ(out, "");
}

TEST(ModulePaths, FindTheExecutableAndLoadedLibrariesByName) {
    const CString executable = GetExecutablePath();
    // The name is that of the test program, so renaming the build target breaks this test.
    EXPECT_EQ(PathFileName(executable), "support_tests");
    EXPECT_EQ(executable.front(), '/');
    // An unknown or null name falls back to the executable, while GetModuleHandleA() below returns
    // null for an unknown one.
    EXPECT_EQ(GetModulePathByName("not-loaded.so"), executable);
    EXPECT_EQ(GetModulePathByName(nullptr), executable);
    EXPECT_EQ(GetModulePathByName("support_tests"), executable);
    EXPECT_EQ(GetLongModulePath(nullptr), executable);

    const HMODULE libc = GetModuleHandleA("libc.so.6");
    ASSERT_NE(libc, nullptr);
    EXPECT_EQ(PathFileName(ModuleFileName(libc)), "libc.so.6");
    EXPECT_EQ(GetModuleHandleFromAddress(reinterpret_cast<const void*>(&gnu_get_libc_version)), libc);
    EXPECT_EQ(GetModuleHandleA("not-loaded.so"), nullptr);

    char small[8];
    // A path that does not fit returns the full buffer size, 8, and leaves seven characters and a
    // zero.
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), sizeof small);
    EXPECT_EQ(std::string(small), executable.substr(0, 7));
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(1), small, sizeof small), 0u);
}

}  // namespace
