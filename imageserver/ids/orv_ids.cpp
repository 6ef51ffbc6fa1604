#include "imageserver/ids/orv_ids.h"

// All ten share their last three groups, 5e21-4b7a-8c3d-2f9a61e04d7b.
#define ORV_ID(first)                                      \
    {                                                      \
        first, 0x5E21, 0x4B7A, {                           \
            0x8C, 0x3D, 0x2F, 0x9A, 0x61, 0xE0, 0x4D, 0x7B \
        }                                                  \
    }

const GUID kOrvIds[kOrvIdCount] = {
    ORV_ID(0x3A5C7E91),  // reserved
    ORV_ID(0x6D2F4B80),  // OrvDib
    ORV_ID(0x1B9E3C57),  // IImage
    ORV_ID(0x8F4A2D16),  // IImageDraw
    ORV_ID(0x4E7B9A23),  // IImageConvert
    ORV_ID(0x9C1D5F68),  // IImageValues
    ORV_ID(0x2A8E6B34),  // IImageColors
    ORV_ID(0x7F3C1E95),  // IImageScale
    ORV_ID(0x5B6D8A12),  // IImageFilter
    ORV_ID(0x0E9F7C46),  // IImageMask
};

#undef ORV_ID
