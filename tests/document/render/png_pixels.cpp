/*
 * Reads a PNG held in a string through libpng and returns its rows, top to bottom, as red, green,
 * blue bytes. Both public functions go through Decode and differ in one flag, which says whether
 * an RGBA file is accepted. Decode hands libpng a Reader that lives on its own stack, and
 * ReadFromString advances it as libpng asks for bytes. A libpng error jumps back into Decode,
 * which frees the read structures and returns empty pixels.
 */
#include "tests/document/render/png_pixels.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace {

struct Reader {
    const std::string* file;
    std::size_t at;
};

void ReadFromString(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp in Decode, so a short file does not reach
    // the copy below.
    if (reader->at + length > reader->file->size())
        png_error(png, "truncated");
    std::memcpy(data, reader->file->data() + reader->at, length);
    reader->at += length;
}

// Decodes an 8-bit RGB or a palette PNG, or with `alpha` also an 8-bit RGBA one, into red-green-blue
// rows; empty pixels for any other file, and for a pixel that is not fully opaque.
Pixels Decode(const std::string& file, bool alpha) {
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
    const bool rgba = alpha && colourType == PNG_COLOR_TYPE_RGBA && png_get_bit_depth(png, info) == 8;
    if (!rgb && !rgba && colourType != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);  // any index depth, as 8-bit red, green, blue
    // Has to come after the palette request, because this call sets up the requested conversions
    // for the rows that follow.
    png_read_update_info(png, info);
    const std::size_t channels = rgba ? 4 : 3;
    pixels.width = static_cast<int>(png_get_image_width(png, info));
    pixels.height = static_cast<int>(png_get_image_height(png, info));
    pixels.rgb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height * 3);
    std::vector<std::uint8_t> row(pixels.width * channels);
    bool opaque = true;
    for (int y = 0; y < pixels.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (std::size_t x = 0; x < static_cast<std::size_t>(pixels.width); ++x) {
            pixels.rgb.insert(pixels.rgb.end(), row.begin() + x * channels, row.begin() + x * channels + 3);
            // The alpha byte is dropped from the result, so a single value below 255 has to spoil
            // the whole picture; this is settled after the last row.
            opaque = opaque && (channels == 3 || row[x * channels + 3] == 255);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return opaque ? pixels : Pixels{};
}

}  // namespace

Pixels DecodePng(const std::string& file) {
    return Decode(file, false);
}

Pixels DecodeOpaquePng(const std::string& file) {
    return Decode(file, true);
}
