#include "engine/image_mapping.h"

#include <algorithm>
#include <cmath>

POINT CImageMapping::ToImage(const Vec2& p) const {
    const Vec2 exact = ToImageExact(p);
    return {ClampToLong(std::floor(exact.x + 0.5), INT32_MIN),
            ClampToLong(std::floor(exact.y + 0.5), INT32_MIN)};
}

CImageMapping FitToImage(const Box2& box, SIZE size) {
    const Vec2 centre{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
    const double side = std::min(size.cx, size.cy);
    double extent = std::max(box.Width(), box.Height());
    // No extent, or one so small that the scale would not be finite: one unit.
    if (!(extent > 0.0) || !std::isfinite(side / extent))
        extent = 1.0;
    const double fit = side / extent;

    CImageMapping mapping;
    mapping.transform = Affine2::Translation(-centre);
    mapping.imageWidth = size.cx;
    mapping.imageHeight = size.cy;
    mapping.scale = fit - fit * 0.2;
    if (mapping.scale > 0.0) {
        mapping.left = size.cx / mapping.scale * -0.5;
        mapping.top = size.cy / mapping.scale * 0.5;
    } else {
        // An image without pixels: nothing to fit, and no division by a zero scale.
        mapping.left = mapping.top = 0.0;
    }
    return mapping;
}
