#include "shell/dib_painter.h"

#include <immintrin.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "support/processor_features.h"

namespace {

constexpr DWORD kBiRgb = 0;
constexpr DWORD kBiBitFields = 3;

struct DibLayout {
    int width;
    int height;
    bool bottomUp;
    qsizetype stride;
    int bitCount;
};

DibLayout LayoutOf(const BITMAPINFOHEADER& header) {
    const int width = header.biWidth;
    const int height = std::abs(header.biHeight);
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 = 16
    // bytes. The width is widened first so that the product is not limited to 32 bits.
    const qsizetype stride = (qsizetype{width} * header.biBitCount + 31) / 32 * 4;
    return {width, height, header.biHeight > 0, stride, header.biBitCount};
}

QList<QRgb> ColourTable(const BITMAPINFO* info) {
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // Zero colours used means a full table, 2 to the power of the bit count: 16 entries for 4
    // bits, 256 for 8.
    const DWORD count = header.biClrUsed ? header.biClrUsed : DWORD{1} << header.biBitCount;
    const auto* entries =
        reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + header.biSize);
    QList<QRgb> table;
    table.reserve(static_cast<qsizetype>(count));
    for (DWORD i = 0; i < count; ++i)
        table.append(qRgb(entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue));
    return table;
}

// The masks that follow a bit-field header.
const DWORD* Masks(const BITMAPINFO* info) {
    return reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize);
}

QImage::Format WrappedFormat(const BITMAPINFO* info) {
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const bool bitFields = header.biCompression == kBiBitFields;
    if (header.biCompression != kBiRgb && !bitFields)
        return QImage::Format_Invalid;
    switch (header.biBitCount) {
        case 1:
            return QImage::Format_Mono;
        case 8:
            return QImage::Format_Indexed8;
        case 16:
            if (!bitFields)
                return QImage::Format_RGB555;
            // The 5-6-5 and 5-5-5 masks have a matching Qt format; any other set is refused.
            if (Masks(info)[0] == 0xF800 && Masks(info)[1] == 0x07E0 && Masks(info)[2] == 0x001F)
                return QImage::Format_RGB16;
            if (Masks(info)[0] == 0x7C00 && Masks(info)[1] == 0x03E0 && Masks(info)[2] == 0x001F)
                return QImage::Format_RGB555;
            return QImage::Format_Invalid;
        case 24:
            return bitFields ? QImage::Format_Invalid : QImage::Format_BGR888;
        case 32:
            return bitFields ? QImage::Format_Invalid : QImage::Format_RGB32;
        default:
            return QImage::Format_Invalid;
    }
}

// The rows of src of a 4-bit bitmap as an 8-bit image of src's size, top line first.
QImage WidenNibbles(const DibLayout& layout, const BYTE* bits, const QRect& src, const QList<QRgb>& table) {
    QImage part(src.size(), QImage::Format_Indexed8);
    part.setColorTable(table);
    for (int y = 0; y < src.height(); ++y) {
        const int line = src.top() + y;
        const BYTE* row = bits + (layout.bottomUp ? layout.height - 1 - line : line) * layout.stride;
        uchar* out = part.scanLine(y);
        for (int x = 0; x < src.width(); ++x) {
            const int column = src.left() + x;
            const BYTE pair = row[column / 2];
            out[x] = column % 2 == 0 ? pair >> 4 : pair & 0x0F;
        }
    }
    return part;
}

// The build's worker draws into the rows while the view copies them, as the picture grows on screen:
// a pixel copied half drawn is copied again after the next progress report. These reads are left out
// of the thread checker's sight, as they were while the painter's library read the rows itself.
#define TENDRIL_READS_GROWING_ROWS __attribute__((no_sanitize("thread")))

// The first pixels of a row of 3-byte pixels as opaque 32-bit ones, four at a time: one shuffle spreads
// four pixels of a 16-byte load into four lanes. Returns how many it did; the loads never leave the row.
TENDRIL_READS_GROWING_ROWS __attribute__((target("ssse3"))) int Rgb32Of24Ssse3(const BYTE* pixel, QRgb* out,
                                                                               int width) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 6 <= width; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 3 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_or_si128(_mm_shuffle_epi8(four, spread), opaque));
    }
    return x;
}

}  // namespace

bool CopiesAsRgb32(const BITMAPINFO* info) {
    return info != nullptr && info->bmiHeader.biBitCount == 24 && info->bmiHeader.biCompression == kBiRgb;
}

TENDRIL_READS_GROWING_ROWS bool CopyDibLines(QImage& copy, const BITMAPINFO* info, const BYTE* bits,
                                             int first, int count) {
    if (!CopiesAsRgb32(info) || bits == nullptr)
        return false;
    const DibLayout layout = LayoutOf(info->bmiHeader);
    if (copy.format() != QImage::Format_RGB32 || copy.size() != QSize(layout.width, layout.height) ||
        first < 0 || count < 0 || count > layout.height - first)
        return false;
    const bool fourAtOnce = ProcessorHasSsse3();
    for (int line = first; line < first + count; ++line) {
        const BYTE* pixel = bits + (layout.bottomUp ? layout.height - 1 - line : line) * layout.stride;
        auto* out = reinterpret_cast<QRgb*>(copy.scanLine(line));
        int x = fourAtOnce ? Rgb32Of24Ssse3(pixel, out, layout.width) : 0;
        for (pixel += 3 * x; x < layout.width; ++x, pixel += 3) out[x] = qRgb(pixel[2], pixel[1], pixel[0]);
    }
    return true;
}

bool DrawDib(QPainter& painter, const QRect& dest, const BITMAPINFO* info, const BYTE* bits,
             const QRect& src) {
    if (!info || !bits || src.isEmpty() || dest.isEmpty())
        return false;
    const DibLayout layout = LayoutOf(info->bmiHeader);
    // WidenNibbles indexes the rows directly, so src must lie inside the picture.
    const QRect picture(0, 0, layout.width, layout.height);
    if (!picture.contains(src))
        return false;
    if (layout.bitCount == 4 && info->bmiHeader.biCompression == kBiRgb) {
        painter.drawImage(dest, WidenNibbles(layout, bits, src, ColourTable(info)));
        return true;
    }
    const QImage::Format format = WrappedFormat(info);
    if (format == QImage::Format_Invalid)
        return false;
    // Wrapped, not copied: the writable constructor keeps the colour table from detaching the rows.
    QImage rows(const_cast<uchar*>(bits), layout.width, layout.height, layout.stride, format);
    if (layout.bitCount <= 8)
        rows.setColorTable(ColourTable(info));
    if (!layout.bottomUp) {
        painter.drawImage(dest, rows, src);
        return true;
    }
    // Stored row r holds picture line height - 1 - r: draw the stored band of src upside down.
    const QRect stored(src.left(), layout.height - 1 - src.bottom(), src.width(), src.height());
    painter.save();
    painter.setWorldTransform(QTransform(1, 0, 0, -1, 0, stored.top() + dest.bottom() + 1), true);
    painter.drawImage(QRect(dest.left(), stored.top(), dest.width(), dest.height()), rows, stored);
    painter.restore();
    return true;
}
