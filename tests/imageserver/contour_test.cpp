// TraceContour on small shapes, and the two thinning passes on their own.
#include <gtest/gtest.h>

#include "imageserver/values/contour_simplify.h"
#include "platform/com.h"
#include "tests/imageserver/orv_test_object.h"

using orvtest::NewImage;
using orvtest::Query;

namespace {

// A drawing in characters and the outline expected from it. The outline is an ordered list, so the
// starting point and the direction count too.
struct Shape {
    const char* name;
    std::vector<const char*> rows;  // '#' pixels have the traced colour
    HRESULT result;
    // For the three-pixel run the expected list has (1, 0) after (2, 0), as the outline goes back
    // along a shape one pixel high.
    std::vector<POINT> outline;
};

class Contours : public testing::TestWithParam<Shape> {};

TEST_P(Contours, OutlineOfTheFirstRegion) {
    const Shape& s = GetParam();
    // The width is taken from the first row, so all rows of a shape must be equally long.
    const int width = static_cast<int>(std::strlen(s.rows[0])), height = static_cast<int>(s.rows.size());
    auto image = NewImage();
    ASSERT_EQ(image->Create(24, {width, height}, 0, nullptr), S_OK);
    auto values = Query<IImageValues>(image.get(), IID_IImageValues);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) values->SetColor(x, y, s.rows[y][x] == '#' ? RGB(255, 0, 0) : 0);
    int count = -1;
    // Neither start value is a valid answer. When no pixel has the colour, TraceContour must
    // itself store a count of 0 and a pointer that can be freed; the 8 left in place would reach
    // CoTaskMemFree.
    POINT* points = reinterpret_cast<POINT*>(8);
    ASSERT_EQ(values->TraceContour(RGB(255, 0, 0), &count, &points), s.result);
    EXPECT_EQ(std::vector<POINT>(points, points + count), s.outline);
    // The array belongs to the caller and comes from the COM task allocator. CoTaskMemFree accepts
    // null.
    CoTaskMemFree(points);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Contours,
    testing::Values(Shape{"SinglePixel", {"...", ".#.", "..."}, S_OK, {{1, 1}}},
                    Shape{"SquareAtTopLeft", {"##.", "##.", "..."}, S_OK, {{0, 0}, {0, 1}}},
                    Shape{"HorizontalRun", {"###", "...", "..."}, S_OK, {{0, 0}, {2, 0}, {1, 0}}},
                    Shape{"NoPixelOfTheColour", {"...", "..."}, S_FALSE, {}},
                    // The corner pass also takes the point after a removed corner when it starts
                    // a diagonal: (3, 1) and (3, 2) go, as does (1, 3).
                    Shape{"Square3",
                          {".....", ".###.", ".###.", ".###.", "....."},
                          S_OK,
                          {{1, 1}, {2, 1}, {3, 3}, {2, 3}, {1, 2}}},
                    Shape{"OnlyTheFirstRegion", {"#..#", "....", "..##"}, S_OK, {{0, 0}}}),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// Seen as a closed ring, all four points of this square are corners. The pass treats the list as
// open, so the first and last points stay and only (1, 0) and (1, 1) go.
TEST(ContourPasses, CornerRemovalDoesNotWrapAround) {
    std::vector<POINT> points{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    RemoveContourCorners(points);
    EXPECT_EQ(points, (std::vector<POINT>{{0, 0}, {0, 1}}));
}

// Points strictly inside a straight run go: (1, 0), (2, 0) and (3, 1). The turning points (3, 0)
// and (3, 2) end one run and begin the next, so they stay, as does the last point.
TEST(ContourPasses, RunsCollapseToTheirEnds) {
    std::vector<POINT> points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}};
    CollapseContourRuns(points);
    EXPECT_EQ(points, (std::vector<POINT>{{0, 0}, {3, 0}, {3, 2}, {2, 2}}));
}

// Each output is left out in turn while the other is valid, so both checks are exercised
// separately.
TEST(Contours, NullOutputs) {
    auto image = NewImage();
    image->Create(24, {2, 2}, 0, nullptr);
    auto values = Query<IImageValues>(image.get(), IID_IImageValues);
    int count = 0;
    POINT* points = nullptr;
    EXPECT_EQ(values->TraceContour(0, nullptr, &points), E_INVALIDARG);
    EXPECT_EQ(values->TraceContour(0, &count, nullptr), E_INVALIDARG);
}

}  // namespace
