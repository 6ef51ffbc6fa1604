/*
 * Builds the fixed palettes as fresh vectors, so a caller may change its copy. The position of an
 * entry matters as much as its colour, because dithering computes indices without searching the
 * palette.
 */
#include "imageserver/convert/standard_palettes.h"

namespace orv {
namespace {

constexpr COLORREF kSixteen[16] = {
    RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
    RGB(128, 0, 0),     RGB(128, 0, 128), RGB(128, 128, 0), RGB(128, 128, 128),
    RGB(192, 192, 192), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255)};

}  // namespace

std::vector<COLORREF> StandardPalette(int depth) {
    switch (depth) {
        case 1:
            return {RGB(0, 0, 0), RGB(255, 255, 255)};
        case 4:
            return {std::begin(kSixteen), std::end(kSixteen)};
        case 8: {
            std::vector<COLORREF> entries(256, RGB(0, 0, 0));
            // Red varies fastest, so the index is r + 6g + 36b: steps 1, 2 and 3 give entry 121,
            // RGB(51, 102, 153).
            for (int n = 0; n < 216; ++n) {
                entries[n] = RGB(static_cast<BYTE>(51 * (n % 6)), static_cast<BYTE>(51 * ((n / 6) % 6)),
                                 static_cast<BYTE>(51 * (n / 36)));
            }
            // The greys run from 0 to 247 in entries 216 to 235; the rest keep the black fill.
            for (int k = 0; k < 20; ++k) {
                const BYTE grey = static_cast<BYTE>(13 * k);
                entries[216 + k] = RGB(grey, grey, grey);
            }
            return entries;
        }
        default:
            return {};
    }
}

}  // namespace orv
