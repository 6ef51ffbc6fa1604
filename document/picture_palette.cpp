#include "document/picture_palette.h"

#include "document/repeated_pixel.h"

std::optional<CColourIndexTable> PictureColours(const SPictureRows& picture) {
    CColourIndexTable table;
    const int bpp = picture.bytesPerPixel;
    for (int y = 0; y < picture.height; ++y) {
        const BYTE* row = picture.Row(y);
        const BYTE* lastPixel = row + static_cast<std::ptrdiff_t>(picture.width - 1) * bpp;
        std::uint32_t last = PixelColour(lastPixel);
        if (table.IndexOf(last) < 0)
            return {};
        // Sixteen pixels at a time where they are alike, pixel by pixel where they are not; a run of
        // alike pixels takes the table's index of its colour as its first pixel would.
        for (const BYTE* pixel = row; pixel < lastPixel;) {
            const BYTE* end = lastPixel;
            if (bpp == 3 && lastPixel - pixel >= 3 * kAlikePixels) {
                if (SixteenPixelsAlike(pixel)) {
                    const std::uint32_t colour = PixelColourWithin(pixel);
                    if (colour != last && table.IndexOf(colour) < 0)
                        return {};
                    last = colour;
                    pixel += 3 * kAlikePixels;
                    continue;
                }
                end = pixel + 3 * kAlikePixels;
            }
            for (; pixel < end; pixel += bpp) {
                const std::uint32_t colour = PixelColourWithin(pixel);
                if (colour != last && table.IndexOf(colour) < 0)
                    return {};
                last = colour;
            }
        }
    }
    return table;
}
