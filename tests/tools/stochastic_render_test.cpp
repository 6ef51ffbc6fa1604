// Documents with alternatives, rendered as a user renders them: the same seed gives the same bytes in
// every format (golden digests), documents without alternatives give what they gave before whatever
// the seed, --seed is --set Seed=N, and productions that do not read are refused before anything is
// written.
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/tools/render_tool_fixture.h"

namespace {

// FNV-1a, 64 bits: enough to tell one output from another.
std::uint64_t Digest(const std::string& bytes) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
    // sign-extended and flip the upper 56 bits too. The product wraps modulo 2^64, which is
    // defined for unsigned types.
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
    return hash;
}

std::string Example(const std::string& name) {
    return std::string(TENDRIL_EXAMPLES_DIR) + "/" + name + ".tdl";
}

// GoogleTest builds a new fixture object for each test, so the numbering of outputs starts again
// at 0 in every one.
class StochasticRender : public RenderToolFixture {
  protected:
    StochasticRender() : RenderToolFixture("stochastic") {}

    // The bytes tendril-render writes for the arguments and the output's extension.
    std::string Output(std::vector<std::string> arguments, const std::string& extension) {
        // The number gives each render a file of its own, such as out0.png and then out1.png, so a
        // comparison can't read bytes left by an earlier call. No --format is passed, so the
        // extension alone picks the format.
        const std::string path = folder + "/out" + std::to_string(m_outputs++) + "." + extension;
        arguments.push_back(path);
        const ProcessResult run = Render(arguments);
        // An ASSERT can't stand here, as it returns without a value; after a failure the function
        // goes on and returns what it reads.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return testenv::ReadFile(path);
    }

  private:
    int m_outputs = 0;
};

// The digests of the gallery's plants as this renderer draws them; documents without alternatives
// keep the digests they had before productions had alternatives.
TEST_F(StochasticRender, TheSameDocumentGivesTheSameBytes) {
    struct Case {
        const char* document;
        const char* extension;
        std::uint64_t digest;
    };
    // A digest covers the whole file, so a change to the drawing or to an encoder's bytes alters
    // it even where the picture looks the same.
    const Case cases[] = {
        {"stochastic-bush", "png", 4746740058489810719u},   {"stochastic-bush", "svg", 2109768742481704112u},
        {"stochastic-weed", "bmp", 11870912997878000987u},  {"stochastic-tree", "png", 10463065156234970438u},
        {"stochastic-tree-3d", "wrl", 873661144149124293u}, {"plant-d", "png", 17738508654807414181u},
        {"plant-d", "svg", 13785257387453867470u},          {"tree-3d-bush", "wrl", 5501746279121294476u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.document) + "." + c.extension);
        EXPECT_EQ(Digest(Output({Example(c.document)}, c.extension)), c.digest);
    }
}

TEST_F(StochasticRender, SeedsChooseOnlyBetweenAlternatives) {
    const std::string bush = Example("stochastic-bush");
    const std::string asSaved = Output({bush}, "png");
    EXPECT_EQ(Output({bush, "--seed", "3"}, "png"), asSaved);  // the document's own seed is 3
    EXPECT_EQ(Output({bush, "--set", "Seed=4"}, "png"), Output({bush, "--seed", "4"}, "png"));
    // Without this line the equalities above would also hold for a renderer that ignores the seed.
    EXPECT_NE(Output({bush, "--seed", "4"}, "png"), asSaved);
    // Without alternatives a seed changes nothing: not the picture, not the scene.
    for (const char* name : {"plant-d", "koch-snowflake"})
        EXPECT_EQ(Output({Example(name), "--seed", "77"}, "svg"), Output({Example(name)}, "svg")) << name;
    // 4294967295 is 2^32 - 1, the largest seed accepted.
    EXPECT_EQ(Output({Example("tree-3d-bush"), "--seed", "4294967295"}, "wrl"),
              Output({Example("tree-3d-bush")}, "wrl"));
}

TEST_F(StochasticRender, SavesWriteTheSeedOnlyWhereItMatters) {
    const auto saved = [&](std::vector<std::string> arguments) {
        const std::string path = folder + "/saved.tdl";
        // The path is the same for every call, so a save that failed could otherwise pass with the
        // text of the one before.
        std::filesystem::remove(path);
        arguments.insert(arguments.end(), {"--save", path});
        EXPECT_EQ(Render(arguments).exitCode, 0);
        return testenv::ReadFile(path);
    };
    const std::string plain = saved({"--new"});
    EXPECT_EQ(plain.find("Seed"), std::string::npos);
    // Seed 0 counts as no seed: giving it leaves the saved text as it was.
    EXPECT_EQ(saved({"--new", "--seed", "0"}), plain);
    // The line breaks on both sides make this match a whole line; "Seed=120" would not do.
    EXPECT_NE(saved({"--new", "--seed", "12"}).find("\nSeed=12\n"), std::string::npos);
    // Once a production has alternatives, the seed is written even when it is 0.
    EXPECT_NE(saved({"--new", "--set", "newf=F|FF"}).find("\nSeed=0\n"), std::string::npos);
    EXPECT_NE(saved({"--new", "--seed", "4294967295"}).find("\nSeed=4294967295\n"), std::string::npos);
    // What is saved draws what was drawn.
    const std::string document = folder + "/weed.tdl";
    ASSERT_EQ(Render({Example("stochastic-weed"), "--seed", "9", "--save", document}).exitCode, 0);
    // The saved document is drawn without --seed, so the 9 must come from the file.
    EXPECT_EQ(Output({document}, "png"), Output({Example("stochastic-weed"), "--seed", "9"}, "png"));
}

TEST_F(StochasticRender, ProductionsThatDoNotReadAreRefusedAndNothingIsWritten) {
    struct Case {
        const char* assignment;
        const char* message;
    };
    // Positions count from 1, and characters run through the whole production, not through one
    // alternative: in "B|w:B" the "w" opens alternative 2 but is character 3.
    const Case cases[] = {
        {"newf=F|",
         "The production of F (\"newf\"): alternative 2, character 2: nothing stands after the \"|\"."},
        {"newx=|X",
         "The production of X (\"newx\"): alternative 1, character 1: nothing stands before the \"|\"."},
        {"newy=Y| |Y",
         "The production of Y (\"newy\"): alternative 2, character 3: the alternative is empty."},
        {"newb=B|w:B",
         "The production of B (\"newb\"): alternative 2, character 3: the weight \"w\" is not a number."},
        {"newf=F|0:F", "alternative 2, character 3: the weight \"0\" is not more than 0."},
        {"newf=-1:F|F", "alternative 1, character 1: the weight \"-1\" is not more than 0."},
        {"newf=F|1000001:F", "alternative 2, character 3: the weight \"1000001\" is more than 1000000."},
        {"newf=F|0.1234567:F",
         "alternative 2, character 3: the weight \"0.1234567\" has more than six decimals."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        // Both a picture and a save are asked for, so that the two checks for missing files below
        // mean something.
        const std::string picture = folder + "/refused.png", document = folder + "/refused.tdl";
        const ProcessResult run = Render({"--new", "--set", c.assignment, "--save", document, picture});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(picture));
        EXPECT_FALSE(std::filesystem::exists(document));
    }
    // One "F" and 255 times "|F" make 256 alternatives, one over the limit. The last "F" is
    // character 1 + 2 * 255 = 511, the position the message must name.
    std::string many = "F";
    for (int i = 0; i < 255; ++i) many += "|F";
    const ProcessResult run = Render({"--new", "--set", "newf=" + many, folder + "/many.png"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("alternative 256, character 511: a production holds at most 255 alternatives."),
              std::string::npos)
        << run.err;
    // One below the range, one above it (2^32), and one that is no number.
    for (const char* seed : {"-1", "4294967296", "x"}) {
        const ProcessResult bad = Render({"--new", "--seed", seed, folder + "/seed.png"});
        EXPECT_EQ(bad.exitCode, 2) << seed;
        EXPECT_NE(bad.err.find("\"Seed\" takes a whole number from 0 to 4294967295"), std::string::npos);
    }
}

}  // namespace
