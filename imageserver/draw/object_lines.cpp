/*
 * Gets the pixel access for the image's depth through WithDepthPixels and runs the matching walk
 * or scan on it. Antialiased lines are first reduced to a scan plan, then drawn with the AVX2 or
 * the plain blend.
 */
#include "imageserver/draw/object_lines.h"

#include "imageserver/draw/aa_blend_wide.h"
#include "imageserver/draw/aa_line_scan.h"
#include "imageserver/draw/plain_line_walks.h"
#include "imageserver/shared/depth_pixels.h"

namespace {

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

// Asked once at start-up, so choosing the blend costs each line a single test of a constant.
const bool kHasAvx2 = HasAvx2();

// The scan compiled for AVX2 as a whole, with the vector blend.
template <class Pixels>
__attribute__((target("avx2"), flatten)) void ScanWide(const Pixels& pixels, const aa_line::SScanPlan& plan,
                                                       COLORREF clr) {
    // Must run only where kHasAvx2 holds: the whole function may contain AVX2 instructions, which
    // fault on processors without them.
    ScanAntialiasedLine(pixels, plan, aa_line::SWideBlend::For(clr));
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
    aa_line::SScanPlan plan;
    if (!aa_line::SScanPlan::Make(state.Width(), state.Height(), x1, y1, x2, y2, w, &plan))
        return;
    WithDepthPixels(values, state, [&](const auto& pixels) {
        if (kHasAvx2)
            ScanWide(pixels, plan, clr);
        else
            ScanAntialiasedLine(pixels, plan, aa_line::SPlainBlend{clr});
    });
}
