#include "document/image_file_png.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

// Stored rows are bottom-up (top-down for a negative height), blue-green-red per pixel.
std::vector<png_byte> RgbRow(const BYTE* stored, int width, int bytesPerPixel) {
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        const BYTE* pixel = stored + static_cast<std::size_t>(x) * bytesPerPixel;
        row[3 * x + 0] = pixel[2];
        row[3 * x + 1] = pixel[1];
        row[3 * x + 2] = pixel[0];
    }
    return row;
}

}  // namespace

std::optional<std::string> EncodePngFile(const BITMAPINFO* packed) {
    if (packed == nullptr)
        return {};
    const BITMAPINFOHEADER& header = packed->bmiHeader;
    if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB ||
        (header.biBitCount != 24 && header.biBitCount != 32) || header.biWidth <= 0 || header.biHeight == 0) {
        return {};
    }
    const int width = header.biWidth;
    const bool bottomUp = header.biHeight > 0;
    const std::int64_t height = bottomUp ? header.biHeight : -static_cast<std::int64_t>(header.biHeight);
    const int bytesPerPixel = header.biBitCount / 8;
    const std::size_t stride = ((static_cast<std::size_t>(width) * header.biBitCount + 31) / 32) * 4;
    const BYTE* rows =
        reinterpret_cast<const BYTE*>(packed) + header.biSize + header.biClrUsed * sizeof(RGBQUAD);

    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return {};
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendToString, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::int64_t y = 0; y < height; ++y) {
        const std::int64_t stored = bottomUp ? height - 1 - y : y;
        std::vector<png_byte> row =
            RgbRow(rows + static_cast<std::size_t>(stored) * stride, width, bytesPerPixel);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}
