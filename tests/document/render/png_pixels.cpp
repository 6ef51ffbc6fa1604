#include "tests/document/render/png_pixels.h"

#include <png.h>

#include <cstring>

namespace {

struct Reader {
    const std::string* file;
    std::size_t at;
};

void ReadFromString(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (reader->at + length > reader->file->size())
        png_error(png, "truncated");
    std::memcpy(data, reader->file->data() + reader->at, length);
    reader->at += length;
}

}  // namespace

Pixels DecodePng(const std::string& file) {
    Pixels pixels;
    Reader reader{&file, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    png_set_read_fn(png, &reader, ReadFromString);
    png_read_info(png, info);
    const int colourType = png_get_color_type(png, info);
    const bool rgb = colourType == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8;
    if (!rgb && colourType != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);  // any index depth, as 8-bit red, green, blue
    png_read_update_info(png, info);
    pixels.width = static_cast<int>(png_get_image_width(png, info));
    pixels.height = static_cast<int>(png_get_image_height(png, info));
    pixels.rgb.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 3);
    for (int y = 0; y < pixels.height; ++y) {
        png_read_row(png, pixels.rgb.data() + static_cast<std::size_t>(y) * pixels.width * 3, nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}
