// The functions of ISA-L's deflate that a PNG of many colours is compressed with, from the library
// loaded at its first use: most pictures are palettes, compressed without it, and a render then
// spares the loading and relocating of a library it does not use.
#pragma once

#include <isa-l/igzip_lib.h>

#include "document/loaded_library.h"

// clang-format off
#define TENDRIL_ISAL_FUNCTIONS(F) \
    F(isal_deflate_init) \
    F(isal_deflate)
// clang-format on

struct IsalFunctions {
    static constexpr const char* kLibrary = "libisal.so.2";
    TENDRIL_LIBRARY_FUNCTIONS(TENDRIL_ISAL_FUNCTIONS)
};
