// The functions of cairo that a PDF picture uses, from the library loaded at its first use.
#pragma once

#include <cairo/cairo-pdf.h>
#include <cairo/cairo.h>

#include "document/loaded_library.h"

// clang-format off
#define TENDRIL_CAIRO_FUNCTIONS(F) \
    F(cairo_pdf_surface_create_for_stream) \
    F(cairo_pdf_surface_set_metadata) \
    F(cairo_surface_finish) \
    F(cairo_surface_destroy) \
    F(cairo_surface_status) \
    F(cairo_create) \
    F(cairo_destroy) \
    F(cairo_status) \
    F(cairo_save) \
    F(cairo_restore) \
    F(cairo_translate) \
    F(cairo_set_source_rgb) \
    F(cairo_rectangle) \
    F(cairo_fill) \
    F(cairo_set_line_width) \
    F(cairo_set_line_cap) \
    F(cairo_set_line_join) \
    F(cairo_set_miter_limit) \
    F(cairo_move_to) \
    F(cairo_line_to) \
    F(cairo_close_path) \
    F(cairo_stroke)
// clang-format on

struct CairoFunctions {
    // The library of the cairo.h the program is built with: its soname is the same since cairo 1.0.
    static constexpr const char* kLibrary = "libcairo.so.2";
    TENDRIL_LIBRARY_FUNCTIONS(TENDRIL_CAIRO_FUNCTIONS)
};
