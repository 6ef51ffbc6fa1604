/*
 * Both entry points blend by the same channel rule, one after a bounds check on its single pixel,
 * the other over the columns a scan plan has found.
 */
#include "imageserver/draw/aa_line.h"

#include "imageserver/draw/aa_line_scan.h"

void BlendPixel(IImageValues& values, int width, int height, int x, int y, COLORREF clr, double k) {
    if (x < 0 || x >= width || y < 0 || y >= height)
        return;
    aa_line::BlendInside(values, x, y, aa_line::SPlainBlend{clr}, k);
}

void DrawAntialiasedLine(const CPixelTarget& target, double x1, double y1, double x2, double y2, double w,
                         COLORREF clr) {
    aa_line::SScanPlan plan;
    if (aa_line::SScanPlan::Make(target.Width(), target.Height(), x1, y1, x2, y2, w, &plan))
        ScanAntialiasedLine(target, plan, aa_line::SPlainBlend{clr});
}
