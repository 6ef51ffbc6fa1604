// tendril-render end to end: arguments, document files good and bad, pictures, scenes and saves.
#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "tests/common/limited_child.h"
#include "tests/common/test_env.h"
#include "tests/document/image_server.h"
#include "tests/document/render/png_pixels.h"
#include "tests/tools/render_tool_fixture.h"
#include "tests/tools/run_process.h"

// Starts the built renderer as a separate process and judges it by its exit code, its standard
// error and the files it leaves. Exit code 2 stands for a refused argument, input or output, told
// in one line, and 1 for a build that failed, told in two. Runs go through the fixture's Render,
// except where a test needs another copy of the program, a terminal or a limit on file size.
// Pictures are compared as decoded pixels, with BmpPixels as the reader for BMP. The environment
// declared here is what RenderOnATerminal passes on.
extern char** environ;

namespace {

class RenderTool : public RenderToolFixture {
  protected:
    RenderTool() : RenderToolFixture("render") {}
};

// A copy of tendril-render in a prefix whose share folder registers no server, unlike the build tree's.
std::string RendererInPrefixOfItsOwn() {
    const std::string bin = testenv::MakeTempDir("bare-prefix") + "/bin";
    std::filesystem::create_directories(bin);
    // A copy and not a link: the advice about registering is expected to name this prefix, while a
    // link's real path would lead back to the build tree.
    std::filesystem::copy_file(TENDRIL_RENDER_PATH, bin + "/tendril-render");
    return bin + "/tendril-render";
}

// A failure is told in one line on standard error, and nothing goes to standard output.
void ExpectOneLineReason(const ProcessResult& run) {
    EXPECT_TRUE(run.out.empty()) << run.out;
    // This has to come before the next check: for an empty text find gives npos and size() - 1
    // wraps round to the same value, so silence would count as one line.
    ASSERT_FALSE(run.err.empty());
    // The first line break must also be the last byte, which asks for exactly one line and for its
    // ending.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

// The picture of a 24-bit BMP file as rows top to bottom of red-green-blue bytes.
Pixels BmpPixels(const std::string& file) {
    Pixels pixels;
    // The two headers take 14 and 40 bytes. Whatever fails this check or the one on the sizes
    // gives back pixels with nothing filled in, and the caller's comparison of width and height
    // then fails.
    if (file.size() < 54 || file.compare(0, 2, "BM") != 0)
        return pixels;
    std::int32_t width = 0, height = 0;
    std::uint32_t offset = 0, size = 0;
    // The header's numbers lie at offsets that are not aligned for their type, so they are copied
    // out. Their bytes are taken in the machine's own order, which must be little-endian as in the
    // file.
    std::memcpy(&size, file.data() + 2, 4);
    std::memcpy(&offset, file.data() + 10, 4);
    std::memcpy(&width, file.data() + 18, 4);
    std::memcpy(&height, file.data() + 22, 4);
    // Rows are padded to a multiple of four bytes: 40 pixels take 120 bytes as they are, 41 take
    // 123 and are padded to 124.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    // Both the size field and the header's layout must give the file's exact length, so a cut file
    // or one with bytes left over is turned down before any row is read.
    if (size != file.size() || offset + stride * height != file.size())
        return pixels;
    pixels.width = width;
    pixels.height = height;
    // The file holds its bottom row first, so counting down gives the rows from the top, as
    // DecodePng's result is compared.
    for (std::int32_t y = height - 1; y >= 0; --y) {
        const char* row = file.data() + offset + stride * y;
        for (std::int32_t x = 0; x < width; ++x) {
            // Each pixel is stored blue, green, red and is turned round here.
            pixels.rgb.push_back(static_cast<std::uint8_t>(row[3 * x + 2]));
            pixels.rgb.push_back(static_cast<std::uint8_t>(row[3 * x + 1]));
            pixels.rgb.push_back(static_cast<std::uint8_t>(row[3 * x + 0]));
        }
    }
    return pixels;
}

TEST_F(RenderTool, DrawsTheSameTriangleIntoBmpAndPng) {
    // A colour's lowest byte is red and the next one green, so 255 is pure red and 65280 (255 *
    // 256) pure green. Antialiasing is off because blended edge pixels would not match exact
    // colours. With no axiom given, the default triangle is drawn.
    const std::string doc = Document("t.tdl",
                                     "[Main]\nsteps=0\nImage Width=40\nImage Height=30\nLine Color=255\n"
                                     "Antialiasing=0\nBackgr Color=65280\n");
    ASSERT_EQ(Render({doc, folder + "/t.bmp"}).exitCode, 0);
    // The capitals also show that the output's extension is recognised in either case.
    ASSERT_EQ(Render({doc, folder + "/t.PNG"}).exitCode, 0);
    const Pixels bmp = BmpPixels(testenv::ReadFile(folder + "/t.bmp"));
    const Pixels png = DecodePng(testenv::ReadFile(folder + "/t.PNG"));
    // The size is checked before the two pictures are compared, so two readings that both failed
    // can't pass as equal.
    ASSERT_EQ(bmp.width, 40);
    ASSERT_EQ(bmp.height, 30);
    EXPECT_EQ(png, bmp);
    // Green background; the triangle's top edge (scale 24, row 15 - 0.433 * 24) is red.
    EXPECT_EQ(bmp.At(0, 0), (std::array<std::uint8_t, 3>{0, 255, 0}));
    // The edge lies at 15 - 10.39 = 4.61 and is looked for in row 5, at the middle of the 40
    // columns.
    EXPECT_EQ(bmp.At(20, 5), (std::array<std::uint8_t, 3>{255, 0, 0}));
    EXPECT_EQ(bmp.At(20, 15), (std::array<std::uint8_t, 3>{0, 255, 0}));  // the inside stays empty
}

// A file manager's thumbnailer: the picture fitted into N x N, written as PNG into the file the caller
// made and holds open (a thumbnail service reads it back through its own descriptor); a 3-D document
// gets the picture of its scene, and nothing is written beside it.
TEST_F(RenderTool, ThumbnailsFitIntoASquareWrittenIntoTheCallersFile) {
    const std::string triangle = "[Main]\nsteps=0\nLine Color=255\nAntialiasing=0\n";
    const std::string doc = Document("wide.tdl", triangle + "Image Width=40\nImage Height=30\n");
    const std::string sized = Document("sized.tdl", triangle + "Image Width=64\nImage Height=48\n");
    const std::string tall = Document("tall.tdl", triangle + "Image Width=10\nImage Height=300\nVRML=1\n");
    // The name has no picture extension, so the format can only come from --format.
    const std::string thumbnail = folder + "/thumbnail-XXXXXX";
    ASSERT_TRUE(testenv::WriteFile(thumbnail, ""));
    // Opened before the renderer runs: if the picture were put in place by a rename, this
    // descriptor would still show the old, empty file.
    const int held = open(thumbnail.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(Render({"--in-place", "--size", "64", "--format", "png", "--", doc, thumbnail}).exitCode, 0);
    std::string fromHeld(1 << 16, '\0');
    // A failed read gives -1, which is taken as 0 bytes, so the comparison below fails on an empty
    // text instead of resizing to a huge length.
    fromHeld.resize(
        static_cast<std::size_t>(std::max<ssize_t>(pread(held, fromHeld.data(), fromHeld.size(), 0), 0)));
    close(held);
    EXPECT_EQ(fromHeld, testenv::ReadFile(thumbnail));
    ASSERT_EQ(Render({sized, folder + "/sized.png"}).exitCode, 0);
    const Pixels fitted = DecodePng(fromHeld);
    // The 40 x 30 document is enlarged to fill the square's width: 30 * 64 / 40 = 48.
    EXPECT_EQ(fitted.width, 64);
    EXPECT_EQ(fitted.height, 48);
    EXPECT_EQ(fitted, DecodePng(testenv::ReadFile(folder + "/sized.png")));  // drawn at that size

    ASSERT_EQ(Render({"--in-place", "--size", "32", "--format", "PNG", tall, thumbnail}).exitCode, 0);
    const Pixels narrow = DecodePng(testenv::ReadFile(thumbnail));
    // 10 * 32 / 300 is 1.07, so a single column is left; a side this thin must not shrink to
    // nothing.
    EXPECT_EQ(narrow.width, 1);
    EXPECT_EQ(narrow.height, 32);
    EXPECT_FALSE(std::filesystem::exists(folder + "/tall.wrl"));
}

TEST_F(RenderTool, BadDocumentsRenderOrFailWithAOneLineReason) {
    // Exit code 0 means the oddity is tolerated, 1 that the build gives up and 2 that the request
    // is refused. The binary text is split after its first byte because the hexadecimal escape
    // would otherwise swallow the E. The 1 MiB case is exact: 16 bytes before the filler, 1048559
    // of filler and a line break make 1048576; the case after it is 17 bytes over.
    const struct {
        const char* what;
        std::string bytes;
        int exitCode;
    } cases[] = {
        {"empty", "", 0},
        {"binary",
         std::string("\x7f"
                     "ELF\0\0\xff\xfe[Main\0]\nsteps=\x01\x02",
                     20) +
             std::string(3000, '\0'),
         0},
        {"CRLF", "[Main]\r\nsteps=3\r\naxiom=F\r\nnewf=F+F\r\n", 0},
        {"no Main section", "[Other]\nsteps=99\naxiom=?\n", 0},
        {"a line of 100,000 characters", "[Main]\naxiom=" + std::string(100000, 'F') + "\n", 0},
        {"steps 4294967295", "[Main]\nsteps=4294967295\n", 1},
        {"steps -1", "[Main]\nsteps=-1\nnewf=F\naxiom=F\n", 0},  // taken as 100, F -> F stays short
        {"angle Dev 0", "[Main]\nangle Dev=0\n", 1},
        {"turn Dev 0", "[Main]\nturn Dev=0\n", 1},
        {"Image Width -5", "[Main]\nImage Width=-5\n", 2},
        {"Image Height 0", "[Main]\nImage Height=0\n", 2},
        {"Image Width 2000000000", "[Main]\nImage Width=2000000000\n", 2},
        {"Line Width 1e999", "[Main]\nLine Width=1e999\nAntialiasing=0\n", 0},
        {"Branches 0", "[Main]\nBranches=0\nWidthRequr=1\naxiom=F[F[F]]\n", 0},
        {"1 MiB exactly", "[Main]\naxiom=F\n;" + std::string((1 << 20) - 17, 'x') + "\n", 0},
        {"over 1 MiB", "[Main]\naxiom=F\n;" + std::string(1 << 20, 'x') + "\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string output = folder + "/bad.png";
        // All cases share one output name, so a picture left by the case before would hide that
        // this one drew nothing.
        std::filesystem::remove(output);
        const ProcessResult run = Render({Document("bad.tdl", c.bytes), output});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(std::filesystem::exists(output), c.exitCode == 0);
        if (c.exitCode == 2)
            ExpectOneLineReason(run);
        if (c.exitCode == 1) {
            // Twenty bytes are the message with its line break, so it must fill the first line
            // alone.
            EXPECT_EQ(run.err.substr(0, 20), "Too complex script!\n");
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;  // and the cause
        }
    }
    // Read as empty, the large file would draw a default picture: it is refused, naming the limit.
    const std::string document = Document("large.tdl", "[Main]\naxiom=F\n;" + std::string(1 << 20, 'x'));
    const ProcessResult run = Render({document, folder + "/large.png"});
    EXPECT_EQ(run.err, "tendril-render: can't read " + document + ": a document file holds at most 1 MiB\n");
}

TEST_F(RenderTool, WhatIsNotARegularFileIsRefusedWithItsKind) {
    for (const testenv::NotAFile& thing : testenv::MakeNotFiles(folder)) {
        SCOPED_TRACE(thing.what);
        const ProcessResult run = Render({thing.path, folder + "/out.png"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "tendril-render: can't read " + thing.path + ": " + thing.reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(folder + "/out.png"));
    }
    // A missing file can't be among the things made above; its reason is the system's own text.
    const ProcessResult missing = Render({folder + "/missing.tdl", folder + "/out.png"});
    EXPECT_EQ(missing.err,
              "tendril-render: can't read " + folder + "/missing.tdl: No such file or directory\n");
}

TEST_F(RenderTool, BadArgumentsFailWithAOneLineReason) {
    const std::string doc = Document("ok.tdl", "[Main]\n");
    // Some rows are wrong only in combination: 5 frames are refused for a PNG, --once for a PDF
    // and --by-steps for a scene. The document alone is refused because it is not a 3-D one; with
    // VRML=1 it would need no output name.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--bogus", doc, folder + "/x.png"},
        {"--set", "steps", doc, folder + "/x.png"},
        {"--set", "colour=1", doc, folder + "/x.png"},
        {"--set", "steps=three", doc, folder + "/x.png"},
        {"--set", "Image Width=4294967295", doc, folder + "/x.png"},
        {"--set", "Line Width=wide", doc, folder + "/x.png"},
        {doc, folder + "/x.jpg"},
        {doc, folder + "/x.png", "extra"},
        {doc},
        {folder + "/missing.tdl", folder + "/x.png"},
        {folder, folder + "/x.png"},
        {"--set", "VRML=1", doc, folder + "/x.jpg"},
        {doc, folder + "/x.wrl"},
        {doc, folder + "/no/such/folder/x.png"},
        {"--save"},
        {"--save", folder + "/refused.tdl", doc, folder + "/x.jpg"},
        {"--size", "0", doc, folder + "/x.png"},
        {"--size", "64px", doc, folder + "/x.png"},
        {"--size", "16385", doc, folder + "/x.png"},
        {"--size"},
        {"--format", "jpg", doc, folder + "/x.png"},
        {"--format", "wrl", doc, folder + "/x.png"},
        {"--in-place", "--set", "VRML=1", doc, folder + "/x.wrl"},
        {"--time-limit", "0", doc, folder + "/x.png"},
        {"--time-limit", "-1", doc, folder + "/x.png"},
        {"--time-limit", "5s", doc, folder + "/x.png"},
        {"--time-limit", "1e9", doc, folder + "/x.png"},
        {"--time-limit"},
        {"--frames", "0", doc, folder + "/x.gif"},
        {"--frames", "1001", doc, folder + "/x.gif"},
        {"--frames", "5.5", doc, folder + "/x.gif"},
        {"--fps", "0.05", doc, folder + "/x.webp"},
        {"--fps", "fast", doc, folder + "/x.webp"},
        {"--fps", "nan", doc, folder + "/x.webp"},
        {"--fps"},
        {"--frames", "5", doc, folder + "/x.png"},
        {"--once", doc, folder + "/x.pdf"},
        {"--by-steps", "--set", "VRML=1", doc, folder + "/x.wrl"},
        {"--set", "VRML=1", doc, folder + "/x.gif"},
    };
    for (const auto& arguments : cases) {
        const ProcessResult run = Render(arguments);
        EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(arguments);
        ExpectOneLineReason(run);
    }
    // Looked at after all the rows, since none of the runs that named this picture may have
    // written it.
    EXPECT_FALSE(std::filesystem::exists(folder + "/x.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/refused.tdl"));  // refused before anything is written
}

TEST_F(RenderTool, SaveWritesTheDocumentAsTheProgramDoes) {
    ASSERT_EQ(Render({"--new", "--save", folder + "/new.tdl"}).exitCode, 0);
    const std::string saved = testenv::ReadFile(folder + "/new.tdl");
    // 22 bytes are the section line and the first key; the 14 at the end are the last key.
    // Together they pin where the saved document begins and ends.
    EXPECT_EQ(saved.substr(0, 22), "[Main]\nAntialiasing=0\n");
    EXPECT_EQ(saved.substr(saved.size() - 14), "axiom=F++F++F\n");

    // The key is given in small letters and must come back below in the document's own spelling.
    ASSERT_EQ(Render({"--new", "--set", "steps=4", "--set", "line color=255", "--save", folder + "/set.tdl",
                      folder + "/set.png"})
                  .exitCode,
              0);
    const std::string set = testenv::ReadFile(folder + "/set.tdl");
    // The line breaks on both sides keep steps=40 or a longer key that ends in steps from
    // matching.
    EXPECT_NE(set.find("\nsteps=4\n"), std::string::npos);
    EXPECT_NE(set.find("\nLine Color=255\n"), std::string::npos);
    // No width was set, so 400 is the default of a new document.
    EXPECT_EQ(DecodePng(testenv::ReadFile(folder + "/set.png")).width, 400);

    // Settings read from a file are clamped like an opened document's before they are saved again.
    const std::string doc = Document("huge.tdl", "[Main]\nsteps=500\n");
    // The document is read and saved under the same name, so 500 must have been read and clamped
    // to 100 before the file is replaced.
    ASSERT_EQ(Render({doc, "--save", doc}).exitCode, 0);
    EXPECT_NE(testenv::ReadFile(doc).find("\nsteps=100\n"), std::string::npos);
}

TEST_F(RenderTool, ASaveThatCannotWriteExitsWith2AndKeepsTheOldFile) {
    // The CRLF line ends make any rewriting show, even one that kept the setting.
    const std::string doc = Document("kept.tdl", "[Main]\r\nsteps=1\r\n");
    ASSERT_EQ(chmod(doc.c_str(), 0444), 0);
    const ProcessResult run = Render({"--new", "--save", doc});
    EXPECT_EQ(run.exitCode, 2);
    ExpectOneLineReason(run);
    EXPECT_EQ(testenv::ReadFile(doc), "[Main]\r\nsteps=1\r\n");
    chmod(doc.c_str(), 0644);
}

TEST_F(RenderTool, PictureReplacesOldFileOrLeavesItUntouched) {
    const std::string picture = folder + "/kept.bmp";
    ASSERT_TRUE(testenv::WriteFile(picture, "old"));
    // A mode that a newly made file would not get under the usual umask of 022, so finding it
    // afterwards shows that the old file's permissions were carried over.
    ASSERT_EQ(chmod(picture.c_str(), 0640), 0);
    ASSERT_EQ(Render({"--new", "--set", "steps=1", picture}).exitCode, 0);
    EXPECT_EQ(testenv::ReadFile(picture).compare(0, 2, "BM"), 0);
    struct stat info {};
    ASSERT_EQ(stat(picture.c_str(), &info), 0);
    // The mask drops the file type, which st_mode also holds, and keeps the permission and special
    // bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    ASSERT_TRUE(testenv::WriteFile(picture, "old"));
    // The old picture itself stays writable by its owner; it is the folder that refuses. Of the
    // six names below only kept.bmp exists, so both replacing and creating are covered.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    for (const std::string name :
         {"/kept.bmp", "/kept.png", "/kept.svg", "/kept.pdf", "/kept.gif", "/kept.webp"}) {
        const ProcessResult run = Render({"--new", "--set", "steps=1", folder + name});
        EXPECT_EQ(run.exitCode, 2);
        ExpectOneLineReason(run);
        EXPECT_EQ(run.err, "tendril-render: can't write " + folder + name + ": the folder " + folder +
                               " is read-only\n");
    }
    // Until the folder is writable again, nothing in it can be removed.
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(testenv::ReadFile(picture), "old");
    // No temporary file may remain beside the old picture.
    EXPECT_EQ(testenv::NamesIn(folder), std::vector<std::string>({"kept.bmp"}));
}

// An output that is a folder, or a disk that fills up while the file is written: every format says
// it cannot write and leaves what was there.
TEST_F(RenderTool, EveryFormatRefusesAFolderOrAFullDiskAndKeepsTheOldFile) {
    for (const std::string extension : {".bmp", ".png", ".svg", ".pdf", ".gif", ".webp"}) {
        SCOPED_TRACE(extension);
        const std::string picture = folder + "/kept" + extension;
        ASSERT_TRUE(std::filesystem::create_directory(picture));
        const ProcessResult run = Render({"--new", "--set", "steps=1", picture});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "tendril-render: can't write " + picture + ": it is not a regular file\n");
        EXPECT_TRUE(std::filesystem::is_directory(picture));
        // Removing a folder that is not empty throws, so a file left inside it would fail the test
        // too. The name has to be free for the plain file written next.
        std::filesystem::remove(picture);

        ASSERT_TRUE(testenv::WriteFile(picture, "old"));
        // Files may grow to 200 bytes, less than any of these pictures.
        const testenv::ChildEnd child = testenv::RunWithFileLimit(
            [&] {
                // The child's reason would only clutter the test's own output; this part checks
                // the status and the files.
                const int quiet = open("/dev/null", O_WRONLY);
                dup2(quiet, STDERR_FILENO);
                const char* arguments[] = {TENDRIL_RENDER_PATH, "--new",         "--set",
                                           "steps=1",           picture.c_str(), nullptr};
                // The child turns into the renderer, because the limit belongs to the process and
                // lasts through exec. The line after this is reached only if the program can't be
                // started.
                execv(TENDRIL_RENDER_PATH, const_cast<char**>(arguments));
                return false;
            },
            200, testenv::AtTheLimit::WriteFails);
        // Passing the limit must reach the renderer as a failed write it can report, not end it by
        // a signal.
        EXPECT_FALSE(child.killed);
        EXPECT_EQ(child.status, 2);
        EXPECT_EQ(testenv::ReadFile(picture), "old");
        // The partly written picture must be gone as well, leaving just the old file.
        EXPECT_EQ(testenv::NamesIn(folder), std::vector<std::string>({"kept" + extension}));
        std::filesystem::remove(picture);
    }
}

// The build tree is a prefix of its own: its registry, beside the programs' bin folder, names the
// build's server relative to itself, and the build's renderer finds it with nothing in the user's store
// and no data folder, writing nothing there.
TEST_F(RenderTool, TheBuildTreeRendersThroughItsOwnRegistration) {
    // One step up leaves the program's name and the second leaves bin. From share/tendril in that
    // prefix, ../../lib is the lib folder beside bin.
    const std::filesystem::path prefix =
        std::filesystem::path(TENDRIL_RENDER_PATH).parent_path().parent_path();
    EXPECT_NE(testenv::ReadFile((prefix / "share/tendril/registry.reg").string())
                  .find("@=\"../../lib/liborvimage.so\""),
              std::string::npos);
    const std::string emptyStore = testenv::MakeTempDir("build-prefix-store");
    // The user's store is empty and the only data folder named does not exist, so the build's own
    // registry is the one place left to find the server.
    const ProcessResult run =
        Render({"--new", "--size", "16", folder + "/x.bmp"},
               {{"XDG_DATA_HOME", emptyStore}, {"XDG_DATA_DIRS", emptyStore + "/none"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(emptyStore));
}

// Without a usable registration the reason names each registration found that can't be used, with its
// store, and the command that registers the server installed with this renderer, at its real path.
TEST_F(RenderTool, MissingServerNamesWhatWasFoundAndTheCommandThatRegistersIt) {
    // The build tree's renderer would find its own registration and never give this reason, so the
    // bare copy is run instead.
    const std::string renderer = RendererInPrefixOfItsOwn();
    const std::string prefix = std::filesystem::path(renderer).parent_path().parent_path().string();
    const std::string advice = "; register it with: " + prefix + "/bin/regsvr " + prefix +
                               "/" TENDRIL_SERVER_DIR "/liborvimage.so\n";
    const std::string emptyStore = testenv::MakeTempDir("no-server");
    const std::map<std::string, std::string> environment = {{"XDG_DATA_HOME", emptyStore},
                                                            {"XDG_DATA_DIRS", emptyStore + "/none"}};
    ProcessResult run = RunProcess({renderer, "--new", folder + "/x.bmp"}, environment);
    EXPECT_EQ(run.exitCode, 2);
    ExpectOneLineReason(run);
    EXPECT_EQ(run.err,
              "tendril-render: the image server is not available (The class is not registered.)" + advice);

    // A clone removed since it registered its server for the user.
    const std::string gone = emptyStore + "/removed-clone/build/lib/liborvimage.so";
    // The real tool writes the registration, so the registry has its true form and only the path
    // inside needs changing to one that no longer exists.
    ASSERT_EQ(RunProcess({REGSVR_PATH, "--user", ORVIMAGE_MODULE_PATH}, environment).exitCode, 0);
    const std::string store = emptyStore + "/tendril/registry.reg";
    std::string registry = testenv::ReadFile(store);
    // The module's path must stand in the registry exactly as given: if find came back
    // empty-handed, replace would throw.
    registry.replace(registry.find(ORVIMAGE_MODULE_PATH), std::strlen(ORVIMAGE_MODULE_PATH), gone);
    ASSERT_TRUE(testenv::WriteFile(store, registry));
    run = RunProcess({renderer, "--new", folder + "/x.bmp"}, environment);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("; the user's class registry " + store + " names " + gone +
                           ", which does not exist" + advice),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder + "/x.bmp"));

    // The build tree's renderer passes over it for its own prefix's registration.
    run = Render({"--new", "--size", "8", folder + "/x.bmp"}, environment);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(gone + " does not exist"), std::string::npos) << run.err;
}

TEST_F(RenderTool, CorruptRegistryIsNamedWithItsUnreadableLine) {
    const std::string store = testenv::MakeTempDir("corrupt-store");
    std::filesystem::create_directories(store + "/tendril");
    ASSERT_TRUE(
        testenv::WriteFile(store + "/tendril/registry.reg", "Windows Registry Editor Version 5.00\n???\n"));
    const ProcessResult run =
        Render({"--new", folder + "/x.bmp"}, {{"XDG_DATA_HOME", store}, {"XDG_DATA_DIRS", store + "/none"}});
    EXPECT_EQ(run.exitCode, 2);
    ExpectOneLineReason(run);
    EXPECT_NE(
        run.err.find("(The class registry could not be read.): the class registry " + store +
                     "/tendril/registry.reg does not read: line 2 is not a key, a value or a comment: ???"),
        std::string::npos)
        << run.err;
}

TEST_F(RenderTool, ScenesGoBesideTheDocumentOrToTheNamedOutput) {
    const std::string doc = Document("tree.tdl", "[Main]\nVRML=1\naxiom=F[+F]F\nsteps=0\n");
    // With no output named, the scene takes the document's path with .wrl in place of .tdl.
    ASSERT_EQ(Render({doc}).exitCode, 0);
    EXPECT_EQ(testenv::ReadFile(folder + "/tree.wrl").substr(0, 16), "#VRML V2.0 utf8\n");

    ASSERT_EQ(Render({"--set", "GZ=1", doc, folder + "/elsewhere.wrl"}).exitCode, 0);
    // These two bytes open every gzip file; the name keeps its .wrl although the contents are
    // compressed.
    EXPECT_EQ(testenv::ReadFile(folder + "/elsewhere.wrl").substr(0, 2), "\x1f\x8b");

    // A new document that was never saved has no file name: the scene build fails, as in the program.
    const ProcessResult unsaved = Render({"--new", "--set", "VRML=1"});
    EXPECT_EQ(unsaved.exitCode, 1);
    EXPECT_EQ(unsaved.err,
              "Too complex script!\na scene is written beside its document, and this one has no file name\n");

    // A place that can't be written exits with 2 and one line, unlike the missing file name above,
    // which fails the build.
    const ProcessResult unwritable = Render({doc, folder + "/no/such/folder/x.wrl"});
    EXPECT_EQ(unwritable.exitCode, 2);
    ExpectOneLineReason(unwritable);
}

TEST_F(RenderTool, OpenHandsTheWrittenSceneToTheDesktopsViewer) {
    // A stand-in for the desktop's opener that notes what it was asked to open.
    const std::string bin = testenv::MakeTempDir("bin");
    // The note appears whole, by a rename: the test must never read it half written.
    ASSERT_TRUE(testenv::WriteFile(
        bin + "/xdg-open",
        "#!/bin/sh\nd=\"$(dirname \"$0\")\"\n"
        "printf '%s' \"$1\" > \"$d/opened.part\" && mv \"$d/opened.part\" \"$d/opened\"\n"));
    ASSERT_EQ(chmod((bin + "/xdg-open").c_str(), 0755), 0);
    const std::map<std::string, std::string> path = {{"PATH", bin + ":" + std::getenv("PATH")}};
    const std::string doc = Document("tree.tdl", "[Main]\nVRML=1\naxiom=F\n");
    // Looks every 10 milliseconds until the note appears or the time is up, because the opener may
    // still be running after the renderer has ended. A note that never came reads as empty text.
    const auto opened = [&](int waitMilliseconds) {
        for (int waited = 0; waited < waitMilliseconds && !std::filesystem::exists(bin + "/opened");
             waited += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return testenv::ReadFile(bin + "/opened");
    };

    ASSERT_EQ(Render({doc}, path).exitCode, 0);
    // That nothing is opened can only be seen by waiting the whole half second. This run comes
    // first because a note, once written, would stay.
    EXPECT_EQ(opened(500), "");  // no --open, nothing opened
    ASSERT_EQ(Render({"--open", doc, folder + "/seen.wrl"}, path).exitCode, 0);
    // The ten seconds are only an upper limit; the wait ends as soon as the note is there.
    EXPECT_EQ(opened(10000), folder + "/seen.wrl");
}

// What the renderer writes to a terminal on its standard error while it renders.
std::string RenderOnATerminal(const std::vector<std::string>& arguments) {
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return "no terminal";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard error is put on the terminal; standard output stays the test's own.
    posix_spawn_file_actions_adddup2(&actions, slave, STDERR_FILENO);
    std::vector<char*> argv;
    // The pointers lead into the caller's strings, which outlive the spawn. The first must be a
    // path, since posix_spawn does not search PATH.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The child holds its own copy. If this one stayed open, the terminal would never count as
    // closed and the reading below would not end.
    close(slave);
    std::string text;
    char buffer[4096];
    // Reading goes on while the renderer works, so a full terminal buffer can't block it. Once the
    // last writer has gone, read returns 0 or, on Linux, an error, and either ends the loop.
    for (ssize_t n; started && (n = read(master, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(master);
    // Waiting comes after the reading: done first, it could wait for a child that is itself
    // waiting for room to write. It also collects the ended process.
    if (started)
        waitpid(pid, nullptr, 0);
    return text;
}

TEST_F(RenderTool, ShowsAProgressBarOnlyOnATerminal) {
    const std::string doc = Document("bar.tdl", "[Main]\nsteps=5\n");
    const std::string shown = RenderOnATerminal({TENDRIL_RENDER_PATH, doc, folder + "/bar.png"});
    // The bar is 32 places wide and must have been seen full here and, in the next check, half
    // full with 16 marks and 16 spaces.
    EXPECT_NE(shown.find("\r[" + std::string(32, '#') + "] Wait, please..."), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r[" + std::string(16, '#') + std::string(16, ' ') + "]"), std::string::npos);
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K");  // the bar is wiped at the end
    // Here standard error is collected by the test and is no terminal, so the same document must
    // leave it empty.
    EXPECT_EQ(Render({doc, folder + "/bar.png"}).err, "");
}

}  // namespace
