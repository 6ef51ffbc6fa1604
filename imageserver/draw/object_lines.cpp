#include "imageserver/draw/object_lines.h"

#include "imageserver/draw/aa_blend_wide.h"
#include "imageserver/draw/aa_line_scan.h"
#include "imageserver/draw/plain_line_walks.h"
#include "imageserver/draw/stored_rgb_pixels.h"
#include "imageserver/shared/depth_pixels.h"
#include "support/processor_features.h"

namespace {

const bool kHasAvx2 = ProcessorHasAvx2();

// The end points and width of an antialiased line.
struct SLineAA {
    double x1, y1, x2, y2, w;
};

// Plans the line and scans it in one function, so that the plan stays in registers.
template <class Pixels, class Blend>
inline void PlanAndScan(const Pixels& pixels, int width, int height, const SLineAA& line,
                        const Blend& blend) {
    aa_line::SScanPlan plan;
    if (aa_line::SScanPlan::Make(width, height, line.x1, line.y1, line.x2, line.y2, line.w, &plan))
        ScanAntialiasedLine(pixels, plan, blend);
}

// The plan and the scan compiled for AVX2 as a whole, with the vector blend.
template <class Pixels>
__attribute__((target("avx2"), flatten)) void PlanAndScanWide(const Pixels& pixels, int width, int height,
                                                              const SLineAA& line, COLORREF clr) {
    PlanAndScan(pixels, width, height, line, aa_line::SWideBlend::For(clr));
}

// The line on pixels, with the blend for this processor.
template <class Pixels>
void DrawLineOn(const Pixels& pixels, int width, int height, const SLineAA& line, COLORREF clr) {
    if (kHasAvx2)
        PlanAndScanWide(pixels, width, height, line, clr);
    else
        PlanAndScan(pixels, width, height, line, aa_line::SPlainBlend{clr});
}

}  // namespace

void DrawValueLine(IImageValues& values, CDibState& state, int x1, int y1, int x2, int y2, int penWidth,
                   int value) {
    WithDepthPixels(values, state, [&](const auto& pixels) {
        if (penWidth == 1)
            WalkOnePixelLine(pixels, x1, y1, x2, y2, value);
        else
            WalkSquarePenLine(pixels, x1, y1, x2, y2, penWidth, value);
    });
}

void DrawColorLineAA(IImageValues& values, CDibState& state, double x1, double y1, double x2, double y2,
                     double w, COLORREF clr) {
    const SLineAA line{x1, y1, x2, y2, w};
    const int width = state.Width(), height = state.Height();
    // The common depth takes its bytes as they are stored, without a check per pixel.
    if (state.Depth() == 24) {
        DrawLineOn(CStoredRgbPixels(state), width, height, line, CStoredRgbPixels::StoredOrder(clr));
        return;
    }
    WithDepthPixels(values, state, [&](const auto& pixels) { DrawLineOn(pixels, width, height, line, clr); });
}
