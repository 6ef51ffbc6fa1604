// tendril-render's vector outputs, SVG and PDF: a real renderer of each draws it as the raster picture
// of the same document, the SVG parses as XML and stays small for the gallery's largest curves, the
// PDF is one page of the picture's size, and both follow the picture's failure rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/pdf_picture.h"
#include "platform/types.h"
#include "tests/common/test_env.h"
#include "tests/document/image_server.h"
#include "tests/document/render/png_pixels.h"
#include "tests/tools/render_tool_fixture.h"
#include "tests/tools/run_process.h"
#include "tests/tools/vector_picture_check.h"

namespace {

// Compares vector output against the raster picture, or against exact text and pixels where the
// expected result is known. Most tests run the renderer through Render into the fixture's
// `folder`, then read the result back or pass it to an outside program that FindProgram looks up;
// without that program the test is skipped. The two picture comparisons share one loop over
// VectorCases and differ only in `draw`, which must leave its result in vector.png before the loop
// reads it.
class VectorOutput : public RenderToolFixture {
  protected:
    VectorOutput() : RenderToolFixture("vector") {}

    // Every case written as a raster picture and as a vector one, which `draw` turns into
    // vector.png, a real renderer's picture of it.
    void ExpectTheRasterPicture(const std::string& extension,
                                const std::function<ProcessResult(const std::string& vector)>& draw) {
        // Every case reuses the same file names, so each step is an ASSERT: going on after a
        // failed one could compare a picture left over from the case before.
        for (const VectorCase& c : VectorCases()) {
            SCOPED_TRACE(c.what);
            const std::string document = folder + "/picture.tdl", vector = folder + "/vector" + extension;
            ASSERT_TRUE(testenv::WriteFile(document, c.document));
            ASSERT_EQ(Render({document, folder + "/raster.png"}).exitCode, 0);
            ASSERT_EQ(Render({document, vector}).exitCode, 0);
            ASSERT_EQ(draw(vector).exitCode, 0);
            ExpectVectorMatchesRaster(DecodePng(testenv::ReadFile(folder + "/raster.png")),
                                      DecodeOpaquePng(testenv::ReadFile(folder + "/vector.png")), c);
        }
    }
};

TEST_F(VectorOutput, ARealSvgRendererDrawsTheRasterPicture) {
    const std::string renderer = FindProgram("rsvg-convert");
    if (renderer.empty())
        GTEST_SKIP() << "no SVG renderer installed (Debian package librsvg2-bin)";
    // No size is passed to the renderer, so the SVG's own width and height decide the picture's,
    // which the comparison requires to equal the raster's.
    ExpectTheRasterPicture(".svg", [&](const std::string& svg) {
        return RunProcess({renderer, svg, "-o", folder + "/vector.png"});
    });
}

TEST_F(VectorOutput, APdfReaderDrawsTheRasterPictureOnOnePageOfItsSize) {
    const std::string reader = FindProgram("pdftoppm"), info = FindProgram("pdfinfo");
    if (reader.empty() || info.empty())
        GTEST_SKIP() << "no PDF reader installed (Debian package poppler-utils)";
    // With -singlefile pdftoppm adds no page number and appends .png itself, so the output name is
    // given as "vector" to become the vector.png the loop reads.
    ExpectTheRasterPicture(".pdf", [&](const std::string& pdf) {
        const ProcessResult page = RunProcess({info, pdf});
        // The newline on each side pins the whole line, so a count such as 12 does not match.
        // EXPECT lets the drawing be compared even when the page is wrong.
        EXPECT_NE(page.out.find("\nPages:           1\n"), std::string::npos) << page.out;
        EXPECT_NE(page.out.find("\nPage size:       200 x 150 pts\n"), std::string::npos) << page.out;
        // One pixel one point: 72 dots an inch.
        return RunProcess({reader, "-png", "-r", "72", "-singlefile", pdf, folder + "/vector"});
    });
}

TEST_F(VectorOutput, APdfLineOfNoLengthIsThePensSquare) {
    const std::string reader = FindProgram("pdftoppm");
    if (reader.empty())
        GTEST_SKIP() << "no PDF reader installed (Debian package poppler-utils)";
    CPdfPicture picture(SIZE{20, 10}, RGB(255, 255, 255), RGB(0, 0, 0), false);
    picture.Line({4, 4}, {4, 4}, 3);  // the pixels 3 to 5 across and down
    // A dot and a line leaving from the same point: the dot covers 9 to 11, and the line's square
    // ends reach one pixel past 10 and 14, so together they ink 9 to 15 without a gap.
    picture.Line({10, 4}, {10, 4}, 3);
    picture.Line({10, 4}, {14, 4}, 3);  // and on from there: 9 to 15 across
    std::string error;
    const std::optional<std::string> bytes = picture.Finish(error);
    ASSERT_TRUE(bytes) << error;
    ASSERT_TRUE(testenv::WriteFile(folder + "/dots.pdf", *bytes));
    ASSERT_EQ(RunProcess({reader, "-png", "-r", "72", "-singlefile", folder + "/dots.pdf", folder + "/dots"})
                  .exitCode,
              0);
    const Pixels dots = DecodeOpaquePng(testenv::ReadFile(folder + "/dots.png"));
    ASSERT_EQ(dots.width, 20);
    for (int y = 0; y < dots.height; ++y) {
        for (int x = 0; x < dots.width; ++x) {
            // A pen of 3 centred on 4 covers 4 - 1 to 4 + 1. Pixels must be exactly 0 or 255, so a
            // grey fringe fails as surely as a missing dot.
            const bool inked = y >= 3 && y <= 5 && ((x >= 3 && x <= 5) || (x >= 9 && x <= 15));
            EXPECT_EQ(dots.At(x, y)[0], inked ? 0 : 255) << x << ", " << y;
        }
    }
}

TEST_F(VectorOutput, TheDragonAt17StepsIsAFewPathsUnder2MBAndParses) {
    const std::string checker = FindProgram("xmllint");
    if (checker.empty())
        GTEST_SKIP() << "no XML checker installed (Debian package libxml2-utils)";
    const std::string output = folder + "/dragon.svg";
    ASSERT_EQ(Render({"--set", "steps=17", TENDRIL_EXAMPLES_DIR "/dragon-curve.tdl", output}).exitCode, 0);
    const std::string text = testenv::ReadFile(output);
    // A dragon curve doubles its segments at each step: 17 steps make 131072, which leaves 16
    // bytes for each under this bound.
    EXPECT_LT(text.size(), 2u * 1024 * 1024);
    std::size_t paths = 0;
    for (std::size_t at = text.find("<path"); at != std::string::npos; at = text.find("<path", at + 1))
        ++paths;
    EXPECT_EQ(paths, 1u);
    const ProcessResult checked = RunProcess({checker, "--noout", output});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    // xmllint can print a warning and still exit with 0, so its error output must be empty too.
    EXPECT_EQ(checked.err, "");
}

TEST_F(VectorOutput, FormatAndSizeAskForAVectorPictureWhateverTheName) {
    // The name has no extension, so only --format can choose the kind of picture.
    const std::string output = folder + "/thumbnail";
    ASSERT_EQ(Render({"--new", "--format", "svg", "--size", "64", output}).exitCode, 0);
    const std::string text = testenv::ReadFile(output);
    EXPECT_EQ(text.find("<?xml"), 0u);
    // The default picture is fitted into the side with its proportions kept: 300 * 64 / 400 = 48.
    EXPECT_NE(text.find("width=\"64\" height=\"48\" viewBox=\"0 0 64 48\""), std::string::npos);  // 400 x 300
    // Capitals are accepted in the format's name. The file still holds the SVG here, so the check
    // below also shows that it was replaced.
    ASSERT_EQ(Render({"--new", "--format", "PDF", output}).exitCode, 0);
    EXPECT_EQ(testenv::ReadFile(output).find("%PDF-"), 0u);
}

TEST_F(VectorOutput, FailsAsAPictureDoesAndWritesNothing) {
    for (const char* extension : {".svg", ".pdf"}) {
        SCOPED_TRACE(extension);
        const std::string output = folder + "/kept" + extension;
        // Written once for each extension: every failing run below must leave these bytes as they
        // are, neither truncated nor removed.
        ASSERT_TRUE(testenv::WriteFile(output, "old"));
        // The exit code also selects how `says` is compared: as the whole error output for 1, as a
        // part of it for 2. In the first case F doubles at each step, so 20 steps would need
        // 1048576 commands, twice the limit.
        const struct {
            const char* what;
            std::string settings;
            int exitCode;
            const char* says;
        } cases[] = {
            {"expansion over the limit", "axiom=F\nnewf=FF\nsteps=20\n", 1,
             "Too complex script!\nthe expansion reached the limit of 524288 commands (\"steps\" is 20)\n"},
            {"a zero denominator", "turn Dev=0\n", 1,
             "Too complex script!\n\"turn Dev\" is 0: an angle's denominator must not be zero\n"},
            {"an unmatched bracket", "axiom=F[F\n", 1,
             "Too complex script!\ncharacter 2 of \"axiom\", \"[\", has no matching \"]\"\n"},
            {"no pixels", "Image Width=0\n", 2, "can't make a picture of 0 x"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string document = folder + "/bad.tdl";
            ASSERT_TRUE(testenv::WriteFile(document, "[Main]\n" + c.settings));
            const ProcessResult run = Render({document, output});
            EXPECT_EQ(run.exitCode, c.exitCode);
            if (c.exitCode == 1) {
                EXPECT_EQ(run.err, c.says);  // the program's message, then the cause
            } else {
                EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
                // The first newline is also the last character, so the message is a single line.
                // Empty output would pass here, as npos equals 0 - 1, and is caught by the check
                // above.
                EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
            }
            EXPECT_EQ(testenv::ReadFile(output), "old");
        }
        // A valid document with a missing output folder: the failure lies in writing, so the exit
        // code is 2 and not the 1 of a script that can't be expanded.
        const ProcessResult unwritable = Render({"--new", folder + "/no/such/folder/x" + extension});
        EXPECT_EQ(unwritable.exitCode, 2);
        EXPECT_NE(unwritable.err.find("can't write"), std::string::npos) << unwritable.err;
    }
}

}  // namespace
