/*
 * Accepts or refuses a bitmap header from its bit count, compression and signs alone; zero width
 * or height passes.
 */
#include "platform/bitmap_geometry.h"

HRESULT CheckInfoHeader(const BITMAPINFOHEADER& h) {
    switch (h.biBitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return E_NOTIMPL;
    }
    // Compression must suit the bit count: BI_BITFIELDS at 24 bits is refused.
    switch (h.biCompression) {
        case BI_RGB:
            break;
        case BI_BITFIELDS:
            if (h.biBitCount != 16 && h.biBitCount != 32)
                return E_NOTIMPL;
            break;
        case BI_RLE8:
            if (h.biBitCount != 8)
                return E_NOTIMPL;
            break;
        case BI_RLE4:
            if (h.biBitCount != 4)
                return E_NOTIMPL;
            break;
        default:
            return E_NOTIMPL;
    }
    // Height is tested first, so a header with both sizes negative gives E_NOTIMPL.
    if (h.biHeight < 0)
        return E_NOTIMPL;  // top-down rows
    if (h.biWidth < 0)
        return E_INVALIDARG;
    return S_OK;
}
