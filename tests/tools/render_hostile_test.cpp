// tendril-render where the files around it are hostile or careless: links planted by another user in a
// shared folder, names at the file system's length limit, outputs that cannot be written.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/test_env.h"
#include "tests/tools/render_tool_fixture.h"
#include "tests/tools/run_process.h"
#include "tests/tools/thumbnailer_entry.h"

namespace {

class RenderHostile : public RenderToolFixture {
  protected:
    RenderHostile() : RenderToolFixture("hostile") {}
};

constexpr char kPlanter[] = "65534";  // the user "nobody"

// A sticky folder anyone may write to, as /tmp, reachable by the planting user.
std::string SharedFolderIn(const std::string& folder) {
    chmod(testenv::PrivateRoot().c_str(), 0711);
    chmod(folder.c_str(), 0755);
    const std::string shared = folder + "/shared";
    EXPECT_EQ(mkdir(shared.c_str(), 01777), 0);
    EXPECT_EQ(chmod(shared.c_str(), 01777), 0);
    return shared;
}

// Another user plants `link` -> `target`: the link is theirs, made by their own process.
void PlantLink(const std::string& target, const std::string& link) {
    const ProcessResult planted =
        RunProcess({FindProgram("setpriv"), "--reuid", kPlanter, "--regid", kPlanter, "--clear-groups",
                    FindProgram("ln"), "-s", target, link});
    ASSERT_EQ(planted.exitCode, 0) << planted.err;
    struct stat info {};
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    ASSERT_EQ(info.st_uid, 65534u);
}

// A picture, a scene and a document written through a link another user planted in a shared folder:
// refused, naming the link, the file it leads to untouched. The writer's own link there is followed
// and stays a link. CI runs as root, whom the rule protects as anyone else.
TEST_F(RenderHostile, ALinkPlantedInASharedFolderIsRefusedAndItsTargetKept) {
    if (geteuid() != 0 || FindProgram("setpriv").empty())
        GTEST_SKIP() << "planting a link as another user takes root and setpriv (Debian package util-linux)";
    const std::string shared = SharedFolderIn(folder);
    const std::string victim = Document("important.txt", "precious");
    const std::string tree = shared + "/tree.tdl";
    ASSERT_TRUE(testenv::WriteFile(tree, "[Main]\nVRML=1\naxiom=F\nsteps=0\n"));
    struct Case {
        std::vector<std::string> arguments;
        std::string link;
    };
    const std::vector<Case> cases = {
        {{"--new", "--set", "steps=1", shared + "/out.png"}, shared + "/out.png"},
        {{tree}, shared + "/tree.wrl"},
        {{"--new", "--save", shared + "/saved.tdl"}, shared + "/saved.tdl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        PlantLink(victim, c.link);
        const ProcessResult run = Render(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err,
                  "tendril-render: can't write " + c.link + ": " + c.link +
                      " is a symbolic link that another user made in a folder anyone may write to; it "
                      "is not followed\n");
        EXPECT_EQ(testenv::ReadFile(victim), "precious");
        std::filesystem::remove(c.link);
    }

    const std::string own = shared + "/own.png";
    ASSERT_EQ(symlink(victim.c_str(), own.c_str()), 0);
    ASSERT_EQ(Render({"--new", "--set", "steps=1", own}).exitCode, 0);
    EXPECT_EQ(testenv::ReadFile(victim).substr(1, 3), "PNG");
    EXPECT_TRUE(std::filesystem::is_symlink(own));
}

// Names of 240 to 255 bytes save, render and save again; a write that fails says why.
TEST_F(RenderHostile, NamesAtTheLengthLimitWriteAndFailuresSayWhy) {
    for (const std::size_t length : {240u, 255u}) {
        const std::string doc = folder + "/" + std::string(length - 4, 'd') + ".tdl";
        const std::string png = folder + "/" + std::string(length - 4, 'p') + ".png";
        ASSERT_EQ(Render({"--new", "--save", doc}).exitCode, 0) << length;
        const ProcessResult again = Render({doc, "--set", "steps=1", "--save", doc, png});
        EXPECT_EQ(again.exitCode, 0) << again.err;
        EXPECT_TRUE(std::filesystem::is_regular_file(png)) << length;
    }

    const std::string readOnly = folder + "/read-only";
    ASSERT_EQ(mkdir(readOnly.c_str(), 0555), 0);
    const std::string kept = Document("kept.tdl", "[Main]\nsteps=1\n");
    ASSERT_EQ(chmod(kept.c_str(), 0444), 0);
    const std::string tooLong = folder + "/" + std::string(252, 'n') + ".png";
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--new", readOnly + "/a.png"},
         "can't write " + readOnly + "/a.png: the folder " + readOnly + " is read-only"},
        {{"--new", "--save", kept}, "can't write " + kept + ": the file is read-only"},
        {{"--new", tooLong}, "can't write " + tooLong + ": File name too long"},
        {{"--new", "--set", "VRML=1", folder + "/no/tree.wrl"},
         "can't write " + folder + "/no/tree.wrl: No such file or directory"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = Render(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "tendril-render: " + c.message + "\n");
    }
    EXPECT_EQ(testenv::ReadFile(kept), "[Main]\nsteps=1\n");
}

// A pipe where the class registry's lock file goes made every image creation wait for a writer.
TEST_F(RenderHostile, ARegistryLockThatIsAPipeIsNamedInsteadOfWaitedFor) {
    const std::string store = testenv::MakeTempDir("fifo-store");
    std::filesystem::create_directories(store + "/tendril");
    const std::string lock = store + "/tendril/registry.reg.lock";
    ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
    const ProcessResult run = RunProcess({TENDRIL_RENDER_PATH, "--new", folder + "/x.png"},
                                         {{"XDG_DATA_HOME", store}, {"XDG_DATA_DIRS", store + "/none"}}, 20);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("the class registry's lock file " + lock + " is not a regular file"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder + "/x.png"));
}

// Work nobody watches (a file manager's thumbnails) is bounded: a build that runs past --time-limit
// stops with the build's failure and its reason, and writes nothing; within the limit it renders.
TEST_F(RenderHostile, ABuildPastTheTimeLimitStopsAndWritesNothing) {
    // Some seconds of antialiased lines as wide as half the picture.
    const std::string slow =
        Document("slow.tdl",
                 "[Main]\naxiom=FX\nnewf=F\nnewx=X+YF+\nnewy=-FX-Y\nturn Dev=2\nsteps=17\n"
                 "Image Width=3000\nImage Height=3000\nLine Width=1500\nAntialiasing=1\n");
    // Vectors cost no pixels: the lines of their build alone take more than a millisecond.
    const std::pair<std::string, std::string> cases[] = {{folder + "/slow.png", "0.2"},
                                                         {folder + "/slow.svg", "0.001"},
                                                         {folder + "/slow.pdf", "0.001"},
                                                         {folder + "/slow.gif", "0.2"},
                                                         {folder + "/slow.webp", "0.2"}};
    for (const auto& [output, limit] : cases) {
        const ProcessResult run = Render({"--time-limit", limit, slow, output});
        EXPECT_EQ(run.exitCode, 1) << output;
        EXPECT_EQ(run.err, "Too complex script!\nthe build ran past --time-limit " + limit + " seconds\n");
        EXPECT_FALSE(std::filesystem::exists(output));
    }
    const ProcessResult quick = Render({"--time-limit", "60", "--new", folder + "/quick.png"});
    EXPECT_EQ(quick.exitCode, 0) << quick.err;
    EXPECT_TRUE(std::filesystem::exists(folder + "/quick.png"));
}

// The thumbnailer entry's command, as a file manager runs it unattended, on every hostile document:
// each run ends by itself (within the entry's time limit of 5 seconds; killed past 10, as a hang)
// and within 100 MB, with a thumbnail or, for a build that fails or runs out of time, an empty file.
TEST_F(RenderHostile, TheThumbnailerEndsOnEveryHostileDocumentWithinItsBounds) {
    int documents = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TENDRIL_HOSTILE_DOCUMENTS)) {
        const std::string document = entry.path().string();
        SCOPED_TRACE(document);
        const std::string thumbnail = folder + "/" + entry.path().stem().string() + ".png";
        ASSERT_TRUE(testenv::WriteFile(thumbnail, ""));  // the file manager makes it
        const ProcessResult run = RunProcess(
            ThumbnailerCommand(TENDRIL_THUMBNAILER_ENTRY, TENDRIL_RENDER_PATH, "256", document, thumbnail),
            {}, 10);
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << " " << run.err;
        const std::string picture = testenv::ReadFile(thumbnail);
        EXPECT_EQ(picture.rfind("\x89PNG", 0) == 0, run.exitCode == 0) << run.err;
        EXPECT_EQ(picture.empty(), run.exitCode == 1);
        ++documents;
    }
    EXPECT_GE(documents, 10);
    rusage children{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    EXPECT_LE(children.ru_maxrss, 100 * 1024);  // kilobytes, of the largest child
}

}  // namespace
