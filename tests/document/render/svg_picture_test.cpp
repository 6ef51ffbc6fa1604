// The SVG text of a picture: numbers to a hundredth, polylines and paths, and the lines left out.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "document/svg_number.h"
#include "document/svg_picture.h"

namespace {

// A value that rounds to zero loses its sign, as -0.004 does, and a zero before the point is
// dropped, so -0.25 becomes -.25. The last case is beyond a signed 32-bit integer even before it
// is multiplied by 100.
TEST(SvgNumber, HundredthsTakeAsFewCharactersAsKeepThem) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.0, "0"},      {-0.004, "0"},     {1.5, "1.5"},
                 {-0.25, "-.25"}, {12.345, "12.35"}, {-12.344, "-12.34"},
                 {100.0, "100"},  {0.05, ".05"},     {2147483648.0, "2147483648"}};
    for (const auto& c : cases) {
        std::string text;
        AppendHundredths(text, ToHundredths(c.value));
        EXPECT_EQ(text, c.text) << c.value;
    }
}

// The lines of the document between its group's start and end.
std::string Body(CSvgPicture& picture) {
    const std::string text = picture.Text();
    // The marker is the end of the group's start tag directly followed by a path, so a picture
    // without paths gives an empty body. Adding 3 skips the quote, the bracket and the line break,
    // and the result begins at the first path.
    const std::size_t start = text.find("\">\n<path");
    const std::size_t end = text.rfind("</g>");
    return start == std::string::npos ? "" : text.substr(start + 3, end - start - 3);
}

TEST(SvgPicture, HeadHasTheImageSizeTheBackgroundAndTheLineStyle) {
    // COLORREF keeps red in its low byte, while the SVG text puts red first: RGB(1, 2, 255) has to
    // come out as #0102ff.
    CSvgPicture plain(SIZE{40, 30}, RGB(1, 2, 255), RGB(255, 0, 16), false);
    const std::string text = plain.Text();
    EXPECT_EQ(
        text.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                  "version=\"1.1\" width=\"40\" height=\"30\" viewBox=\"0 0 40 30\">\n"
                  "<rect width=\"40\" height=\"30\" fill=\"#0102ff\"/>\n"
                  "<g fill=\"none\" stroke=\"#ff0010\" stroke-linecap=\"square\""),
        0u);
    // With no lines the group is still opened and closed. The plain style shifts it by half a
    // pixel, to the pixel centres.
    EXPECT_NE(text.find("shape-rendering=\"crispEdges\" transform=\"translate(.5 .5)\">\n</g>\n</svg>\n"),
              std::string::npos);
    // Here the transform follows the line join directly, so the crispEdges attribute of the plain
    // style is absent.
    CSvgPicture antialiased(SIZE{40, 30}, 0, 0, true);
    EXPECT_NE(antialiased.Text().find("stroke-linecap=\"butt\" stroke-linejoin=\"miter\" transform"),
              std::string::npos);
}

TEST(SvgPicture, JoinedLinesArePolylinesAndOneWidthIsOnePath) {
    CSvgPicture picture(SIZE{100, 100}, 0, 0, true);
    // The first three lines share end points and become h10, v15.5 and l-7.75-5.5. The pen is then
    // at 12.25 20, so the line from 50 50 needs the move m37.75 30.
    picture.Line({10, 10}, {20, 10}, 3);
    picture.Line({20, 10}, {20, 25.5}, 3);
    picture.Line({20, 25.5}, {12.25, 20}, 3);    // joined: relative steps
    picture.Line({50, 50}, {49.5, 50}, 3);       // not joined: a relative move
    // 2.1234 is held as 2.12, which is why the last line below, given 2.12, continues this path.
    // The lines left out in between do not break the join, and its second step follows without
    // repeating the l.
    picture.Line({49.5, 50}, {40, 40}, 2.1234);  // another width: another path
    picture.Line({40, 40}, {40, 40}, 2.1234);    // no length, butt ends: nothing
    picture.Line({40, 40}, {30, 30}, 0.0);       // width 0: left out
    picture.Line({40, 40}, {41, 41}, -1.0);
    picture.Line({40, 40}, {30, 30}, 2.12);  // the same hundredths: the same polyline
    EXPECT_EQ(Body(picture),
              "<path stroke-width=\"3\" d=\"M10 10h10v15.5l-7.75-5.5m37.75 30h-.5\"/>\n"
              "<path stroke-width=\"2.12\" d=\"M49.5 50l-9.5-10-10-10\"/>\n");
}

TEST(SvgPicture, EveryLineIsTheLineColourFullyOpaque) {
    for (const bool antialiased : {true, false}) {
        CSvgPicture picture(SIZE{100, 100}, RGB(255, 255, 255), RGB(20, 100, 30), antialiased);
        double y = 10;
        // The widths lie on both sides of one pixel and of a half, where a renderer might be
        // tempted to fade a thin line instead of narrowing it.
        for (const double width : {0.3, 1.0, 1.5, 2.4, 2.5, 8.0}) {
            picture.Line({10, y}, {90, y}, width);
            y += 10;
        }
        const std::string text = picture.Text();
        SCOPED_TRACE(text);
        const std::string colour = " stroke=\"#14641e\"";
        // The leading space and the equals sign keep this search from matching stroke-width or
        // stroke-linecap, so the first hit is the group's own colour.
        const std::size_t stroke = text.find(" stroke=\"");
        EXPECT_EQ(text.substr(stroke, colour.size()), colour);
        EXPECT_EQ(text.find(" stroke=\"", stroke + 1), std::string::npos);  // every path takes the group's
        EXPECT_EQ(text.find("opacity"), std::string::npos);
        // The first path must carry the 0.3 width unchanged, in the plain style as well, with no
        // rounding to a whole pixel.
        EXPECT_EQ(text.find("<path stroke-width=\".3\""), text.find("<path"));
    }
}

TEST(SvgPicture, ClosesALoopAndRestartsAtSharpTurns) {
    CSvgPicture picture(SIZE{100, 100}, 0, 0, false);
    // The third line ends where the first began, so the path is closed with z. The pen is then
    // back at 10 10, and the next line starts with m-5-5.
    for (const auto& [from, to] :
         {std::pair<Vec2, Vec2>{{10, 10}, {20, 10}}, {{20, 10}, {20, 20}}, {{20, 20}, {10, 10}}})
        picture.Line(from, to, 3);
    picture.Line({5, 5}, {5, 5}, 3);  // no length, square ends: one pen square
    picture.Line({5, 5}, {6, 5}, 3);
    // Turning straight back restarts the path with m0 0, a move of no length that ends the join
    // without shifting the pen. The 22 degree line after it does the same, while the gentle turn
    // into the last line stays joined as h1.5.
    picture.Line({6, 5}, {5, 5}, 3);      // back, but as a line there and back: left open
    picture.Line({5, 5}, {5.5, 5.2}, 3);  // 22 degrees to the line before: two square ends, no miter
    picture.Line({5.5, 5.2}, {7, 5.2}, 3);
    EXPECT_EQ(Body(picture),
              "<path stroke-width=\"3\" d=\"M10 10h10v10l-10-10zm-5-5 0 0h1m0 0h-1m0 0 .5 .2h1.5\"/>\n");
}

TEST(SvgPicture, ThePenOfAnEvenWidthReachesFurtherRightAndDown) {
    CSvgPicture picture(SIZE{100, 100}, 0, 0, false);
    // The even width gets a half-pixel shift of its own on top of the group's; the odd width gets
    // none. The two lines meet at 20 10, but a new width opens a new path with an absolute move.
    picture.Line({10, 10}, {20, 10}, 2);
    picture.Line({20, 10}, {30, 10}, 3);
    EXPECT_EQ(Body(picture),
              "<path stroke-width=\"2\" transform=\"translate(.5 .5)\" d=\"M10 10h10\"/>\n"
              "<path stroke-width=\"3\" d=\"M20 10h10\"/>\n");
}

TEST(SvgPicture, LinesReachingFarOutAreCutAtTheReach) {
    CSvgPicture picture(SIZE{100, 100}, 0, 0, true);
    // The difference between these end points overflows to infinity, so the cut cannot rest on a
    // plain subtraction. The width is limited to the same reach as the coordinates.
    picture.Line({-DBL_MAX, 10}, {DBL_MAX, 10}, 1e300);
    picture.Line({1e300, 1e300}, {2e300, -1e300}, 3);  // wholly outside
    // The cut keeps the slope: x stops at the reach, 2147483648, and y at half of it, 1073741824.
    picture.Line({0, 0}, {4 * kSvgReach, 2 * kSvgReach}, 3);
    EXPECT_EQ(Body(picture),
              "<path stroke-width=\"2147483648\" d=\"M-2147483648 10h4294967296\"/>\n"
              "<path stroke-width=\"3\" d=\"M0 0l2147483648 1073741824\"/>\n");
}

}  // namespace
