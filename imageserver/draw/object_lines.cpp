#include "imageserver/draw/object_lines.h"

#include "imageserver/draw/aa_line_scan.h"
#include "imageserver/draw/plain_line_walks.h"
#include "imageserver/values/depth_pixels.h"

void DrawValueLine(CImageValuesPart& values, CDibState& state, int x1, int y1, int x2, int y2, int penWidth,
                   int value) {
    WithDepthPixels(values, state, [&](const auto& pixels) {
        if (penWidth == 1)
            WalkOnePixelLine(pixels, x1, y1, x2, y2, value);
        else
            WalkSquarePenLine(pixels, x1, y1, x2, y2, penWidth, value);
    });
}

void DrawColorLineAA(CImageValuesPart& values, CDibState& state, double x1, double y1, double x2, double y2,
                     double w, COLORREF clr) {
    WithDepthPixels(values, state,
                    [&](const auto& pixels) { ScanAntialiasedLine(pixels, x1, y1, x2, y2, w, clr); });
}
