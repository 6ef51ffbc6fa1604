/*
 * Collects the colours row by row in one table and gives up at the first colour the table refuses.
 */
#include "document/picture_palette.h"

std::optional<CColourIndexTable> PictureColours(const SPictureRows& picture) {
    CColourIndexTable table;
    const int bpp = picture.bytesPerPixel;
    for (int y = 0; y < picture.height; ++y) {
        const BYTE* row = picture.Row(y);
        const BYTE* lastPixel = row + static_cast<std::ptrdiff_t>(picture.width - 1) * bpp;
        // The last pixel is looked up first, byte by byte: at 24 bits a four-byte load there would
        // reach past the row. A row of white, black, red is looked up as red, white, black.
        std::uint32_t last = PixelColour(lastPixel);
        if (table.IndexOf(last) < 0)
            return {};
        for (const BYTE* pixel = row; pixel < lastPixel; pixel += bpp) {
            const std::uint32_t colour = PixelColourWithin(pixel);
            if (colour != last && table.IndexOf(colour) < 0)
                return {};
            last = colour;
        }
    }
    return table;
}
