// Fitting a picture into the image and mapping turtle points to pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/image_mapping.h"

namespace {

TEST(ImageMapping, FitsLargerExtentInto80PercentOfSmallerSide) {
    // The extent is the larger of width 4 and height 2, and the smaller image side is 100. The box
    // centre (2, 0) has to land on the image centre (200, 50), so (0, 1) ends up 2 · 20 pixels
    // left of it and 1 · 20 above.
    const Box2 box{0.0, -1.0, 4.0, 1.0};  // centre (2, 0), extent 4
    const CImageMapping mapping = FitToImage(box, {400, 100});
    EXPECT_DOUBLE_EQ(mapping.scale, 20.0);  // 100 / 4 · 0.8
    EXPECT_EQ(mapping.imageWidth, 400);
    EXPECT_EQ(mapping.imageHeight, 100);
    EXPECT_EQ(mapping.ToImage({2.0, 0.0}), (POINT{200, 50}));
    EXPECT_EQ(mapping.ToImage({0.0, 1.0}), (POINT{160, 30}));  // y points up the picture
    EXPECT_EQ(mapping.ToImage({4.0, -1.0}), (POINT{240, 70}));
    const Vec2 exact = mapping.ToImageExact({0.0, 1.0});
    EXPECT_DOUBLE_EQ(exact.x, 160.0);
    EXPECT_DOUBLE_EQ(exact.y, 30.0);
}

TEST(ImageMapping, ExactPositionsFollowTheFormulaBitForBit) {
    CImageMapping mapping;
    mapping.transform = {0.8, -0.6, 0.6, 0.8, -3.25, 1.0 / 3.0};
    mapping.scale = 204.8;
    mapping.left = -0.625;
    mapping.top = 0.7;
    const Vec2 points[] = {{0, 0}, {1, -0.8660254037844386}, {-12345.678, 0.1}, {1e-17, -1e17}, {-0.0, 3}};
    for (const Vec2& p : points) {
        const double x = p.x * mapping.transform.m00 + p.y * mapping.transform.m10 + mapping.transform.m20;
        const double y = p.x * mapping.transform.m01 + p.y * mapping.transform.m11 + mapping.transform.m21;
        const double expected[] = {(x - mapping.left) * mapping.scale, (mapping.top - y) * mapping.scale};
        const Vec2 exact = mapping.ToImageExact(p);
        const double actual[] = {exact.x, exact.y};
        // memcmp tells 0.0 from -0.0 and notices a difference in the last bit, which a comparison
        // of doubles with a tolerance would let through. Changing the order of the operations in
        // the mapping, or fusing a multiply with an add, can therefore break this test.
        EXPECT_EQ(std::memcmp(actual, expected, sizeof actual), 0) << p.x << ", " << p.y;
    }
}

TEST(ImageMapping, DegenerateBoxesAndImagesGiveFiniteMappings) {
    struct Case {
        Box2 box;
        SIZE size;
        double scale;
    };
    // 256 · 0.8 gives 204.8 for an extent of one unit. An extent of 1e-320 would need a scale near
    // 2e322, beyond the range of a double, so it falls back to one unit as the point does.
    const Case cases[] = {
        {{0, 0, 0, 0}, {256, 256}, 204.8},         // a point: one unit
        {{0, 0, 1e-320, 0}, {256, 256}, 204.8},    // so small that the scale would be infinite
        {{0, 0, 1e-16, 0}, {256, 256}, 204.8e16},  // tiny but finite: kept
        {{0, 0, 1, 1}, {0, 50}, 0.0},              // no pixels
    };
    for (const Case& c : cases) {
        const CImageMapping mapping = FitToImage(c.box, c.size);
        EXPECT_DOUBLE_EQ(mapping.scale, c.scale);
        // left and top are in turtle units, so a plain division of pixels by the scale would make
        // them infinite or NaN when the scale is 0.
        EXPECT_TRUE(std::isfinite(mapping.left));
        EXPECT_TRUE(std::isfinite(mapping.top));
    }
}

TEST(ImageMapping, PixelsBeyondThe32BitRangeAreClamped) {
    CImageMapping mapping;
    mapping.scale = 1e300;
    EXPECT_EQ(mapping.ToImage({1.0, 1.0}), (POINT{INT32_MAX, INT32_MIN}));
    EXPECT_EQ(mapping.ToImage({1.0, -1.0}), (POINT{INT32_MAX, INT32_MAX}));
    // A NaN in x spoils both pixels: y also depends on p.x, and NaN times a zero matrix entry is
    // still NaN.
    EXPECT_EQ(mapping.ToImage({NAN, 0.0}), (POINT{INT32_MIN, INT32_MIN}));
    mapping.scale = 1.0;
    EXPECT_EQ(mapping.ToImage({-0.5, 0.49}), (POINT{0, 0}));
    EXPECT_EQ(mapping.ToImage({-0.51, -0.5}), (POINT{-1, 1}));
}

TEST(ImageMapping, PixelRoundingIsTheFloorOfHalfAPixelMore) {
    // Halves go up, so -0.5 gives 0 and -2.5 gives -2. For 0.49999999999999994 the sum with 0.5
    // already rounds to 1.0, so the expected pixel is 1, which rounding to the nearest integer
    // would not give.
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             -0.5,
                             0.49999999999999994,
                             -0.49999999999999994,
                             1.5,
                             -1.5,
                             2.5,
                             -2.5,
                             1e-300,
                             -1e-300,
                             2147483646.4,
                             2147483646.5,
                             2147483647.0,
                             -2147483648.4,
                             -2147483648.5,
                             -2147483649.0,
                             4e9,
                             -4e9,
                             1e300,
                             -1e300,
                             INFINITY,
                             -INFINITY,
                             NAN};
    for (double x : values) {
        // 3e10 lies outside the 32-bit range while the other two fit, so a clamped coordinate is
        // also paired with ordinary ones and must not disturb them.
        for (double y : {0.25, -7.5, 3e10}) {
            const POINT pixel = RoundToPixels({x, y});
            EXPECT_EQ(pixel.x, ClampToLong(std::floor(x + 0.5), INT32_MIN)) << x;
            EXPECT_EQ(pixel.y, ClampToLong(std::floor(y + 0.5), INT32_MIN)) << y;
            IntPair pair;
            // The result reports finiteness alone: 3e10 still counts as a success although no
            // 32-bit pixel can hold it.
            EXPECT_EQ(RoundToPixelPairFinite(DoublePair{x, y}, pair), std::isfinite(x) && std::isfinite(y))
                << x;
        }
    }
}

}  // namespace
