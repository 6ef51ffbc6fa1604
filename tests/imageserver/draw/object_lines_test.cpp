// Lines drawn on the object, whose walks write through the object's pixel operations for its depth,
// against the same walks through the IImageValues interface, and at 24 bits against the step-by-step
// reference.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "imageserver/draw/aa_line.h"
#include "imageserver/draw/plain_lines.h"
#include "tests/imageserver/draw/draw_object.h"
#include "tests/imageserver/draw/reference_lines.h"
#include "tests/imageserver/draw/value_grid.h"

namespace {

constexpr int kWidth = 41, kHeight = 33;

struct SLine {
    double x1, y1, x2, y2;
    double width;  // a pen width for plain lines (whole numbers), a line width for antialiased ones
    bool aa;
};

// Lines from anywhere around the image to anywhere, crossing it or not, with the pens and widths
// that take each branch of the walks (one pixel, square pens, narrow and wide antialiasing), level
// and plumb ones among them.
std::vector<SLine> RandomLines(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> x(-15, kWidth + 15), y(-15, kHeight + 15), kind(0, 10);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    const double pens[] = {1, 2, 3, 6, 9, 20}, widths[] = {0.6, 1.0, 2.5, 3.0, 5.5};
    std::vector<SLine> lines;
    for (int k = 0; k < count; ++k) {
        const int n = kind(random);
        const bool aa = n >= 6;
        SLine l{double(x(random)),
                double(y(random)),
                double(x(random)),
                double(y(random)),
                aa ? widths[n - 6] : pens[n],
                aa};
        if (aa) {
            l.x1 += fraction(random), l.y1 += fraction(random);
            l.x2 += fraction(random), l.y2 += fraction(random);
        }
        if (k % 25 == 0)
            l.x2 = l.x1, l.y2 = l.y1;  // coinciding end points
        else if (k % 5 == 1)
            l.y2 = l.y1;  // level
        else if (k % 5 == 2)
            l.x2 = l.x1;  // plumb
        lines.push_back(l);
    }
    return lines;
}

std::vector<int> AllValues(const CDrawObject& o) {
    std::vector<int> out;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) out.push_back(o.Value(x, y));
    return out;
}

TEST(ObjectLines, EveryDepthDrawsAsTheWalksThroughTheInterface) {
    // 20 palette entries: the 8-bit picture also holds indices past its table, which read as black.
    std::vector<COLORREF> palette;
    for (int k = 0; k < 20; ++k) palette.push_back(RGB(13 * k, 255 - 11 * k, (k * 97) % 256));
    struct SDepth {
        int depth;
        std::vector<COLORREF> palette;
        int maxValue;
    };
    const std::vector<SDepth> depths = {{1, {}, 1},          {4, palette, 15}, {8, palette, 255},
                                        {15, {}, 0x7FFF},    {16, {}, 0xFFFF}, {24, {}, 0xFFFFFF},
                                        {32, {}, 0x7FFFFFFF}};
    const COLORREF clr = RGB(240, 90, 30);
    for (const SDepth& d : depths) {
        CDrawObject direct(d.depth, kWidth, kHeight, d.palette), through(d.depth, kWidth, kHeight, d.palette);
        std::mt19937 random(d.depth);
        std::uniform_int_distribution<int> value(0, d.maxValue);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int v = value(random);
                direct.values->SetValue(x, y, v);
                through.values->SetValue(x, y, v);
            }
        }
        int ink = 0;
        direct.values->ValueOnColor(&ink, clr);
        const CPixelTarget target(*through.values, kWidth, kHeight);
        for (const SLine& l : RandomLines(100 + d.depth, 400)) {
            if (l.aa) {
                ASSERT_EQ(direct.draw->DrawLineAA(l.x1, l.y1, l.x2, l.y2, l.width, clr), S_OK);
                DrawAntialiasedLine(target, l.x1, l.y1, l.x2, l.y2, l.width, clr);
            } else {
                const int x1 = int(l.x1), y1 = int(l.y1), x2 = int(l.x2), y2 = int(l.y2), pen = int(l.width);
                ASSERT_EQ(direct.draw->DrawLine(x1, y1, x2, y2, pen, clr), S_OK);
                if (pen == 1)
                    DrawOnePixelLine(target, x1, y1, x2, y2, ink);
                else
                    DrawSquarePenLine(target, x1, y1, x2, y2, pen, ink);
            }
            ASSERT_EQ(AllValues(direct), AllValues(through))
                << "depth " << d.depth << ": " << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2
                << (l.aa ? " antialiased width " : " pen ") << l.width;
        }
    }
}

TEST(ObjectLines, TwentyFourBitsMatchTheStepByStepReference) {
    CDrawObject o(24, kWidth, kHeight);
    CValueGrid reference(kWidth, kHeight);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> value(0, 0xFFFFFF);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int v = value(random);
            o.values->SetValue(x, y, v);
            reference.SetValue(x, y, v);
        }
    }
    const COLORREF clr = RGB(20, 200, 120);
    const int ink = 0x14C878 & 0xFFFFFF;  // B | G << 8 | R << 16 of clr
    for (const SLine& l : RandomLines(77, 600)) {
        if (l.aa) {
            o.draw->DrawLineAA(l.x1, l.y1, l.x2, l.y2, l.width, clr);
            ReferenceAntialiasedLine(reference, l.x1, l.y1, l.x2, l.y2, l.width, clr);
        } else {
            const int x1 = int(l.x1), y1 = int(l.y1), x2 = int(l.x2), y2 = int(l.y2), pen = int(l.width);
            o.draw->DrawLine(x1, y1, x2, y2, pen, clr);
            if (pen == 1)
                ReferenceOnePixelLine(reference, x1, y1, x2, y2, ink);
            else
                ReferenceSquarePenLine(reference, x1, y1, x2, y2, pen, ink);
        }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(o.Value(x, y), reference.At(x, y))
                    << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2 << " width " << l.width << " at "
                    << x << ", " << y;
    }
}

}  // namespace
