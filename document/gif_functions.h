// The functions of giflib that a GIF animation uses, from the library loaded at its first use.
#pragma once

#include <gif_lib.h>

#include "document/loaded_library.h"

// clang-format off
#define TENDRIL_GIF_FUNCTIONS(F) \
    F(EGifOpen) \
    F(EGifSetGifVersion) \
    F(EGifPutScreenDesc) \
    F(EGifPutExtensionLeader) \
    F(EGifPutExtensionBlock) \
    F(EGifPutExtensionTrailer) \
    F(EGifPutExtension) \
    F(EGifGCBToExtension) \
    F(EGifPutImageDesc) \
    F(EGifPutLine) \
    F(EGifCloseFile) \
    F(GifMakeMapObject) \
    F(GifFreeMapObject) \
    F(GifErrorString)
// clang-format on

struct GifFunctions {
    // The library of the gif_lib.h the program is built with.
    static_assert(GIFLIB_MAJOR == 5, "giflib 5 is libgif.so.7");
    static constexpr const char* kLibrary = "libgif.so.7";
    TENDRIL_LIBRARY_FUNCTIONS(TENDRIL_GIF_FUNCTIONS)
};
