// The functions of libwebp that a WebP animation uses, from the libraries loaded at its first use:
// the encoder of the frames and the muxer that makes them an animation. The headers' inline
// initialisers stand for the "Internal" functions they call with the headers' versions.
#pragma once

#include <webp/encode.h>
#include <webp/mux.h>

#include "document/loaded_library.h"

// clang-format off
#define TENDRIL_WEBP_FUNCTIONS(F) \
    F(WebPNewInternal) \
    F(WebPMuxPushFrame) \
    F(WebPMuxSetAnimationParams) \
    F(WebPMuxSetCanvasSize) \
    F(WebPMuxAssemble) \
    F(WebPMuxDelete) \
    F(WebPConfigInitInternal) \
    F(WebPValidateConfig) \
    F(WebPPictureInitInternal) \
    F(WebPPictureAlloc) \
    F(WebPPictureFree) \
    F(WebPEncode) \
    F(WebPMemoryWriterInit) \
    F(WebPMemoryWrite) \
    F(WebPMemoryWriterClear) \
    F(WebPFree)
// clang-format on

struct WebPFunctions {
    // The muxer's library, of the mux.h the program is built with; it brings the encoder's own
    // (libwebp.so.7), whose functions are found through it.
    static_assert(WEBP_MUX_ABI_VERSION >> 8 == 1, "the muxer of libwebp 1.x is libwebpmux.so.3");
    static constexpr const char* kLibrary = "libwebpmux.so.3";
    TENDRIL_LIBRARY_FUNCTIONS(TENDRIL_WEBP_FUNCTIONS)
};
