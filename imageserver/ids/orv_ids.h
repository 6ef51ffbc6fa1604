// The ten identifiers of the image server, shared by the server and the program. They live in one
// table (orv_ids.cpp); the names below are views of its entries, so no identifier is written twice.
#pragma once

#include "platform/guid.h"

// Positions in the table. The interface entries follow the order of the interface pointers at the
// start of the image object.
enum OrvIdIndex : int {
    kOrvIdReserved = 0,      // no operation uses it (no type library is shipped)
    kOrvIdClassOrvDib = 1,   // the class OrvDib
    kOrvIdImage = 2,         // IImage
    kOrvIdImageDraw = 3,     // IImageDraw
    kOrvIdImageConvert = 4,  // IImageConvert
    kOrvIdImageValues = 5,   // IImageValues
    kOrvIdImageColors = 6,   // IImageColors
    kOrvIdImageScale = 7,    // IImageScale
    kOrvIdImageFilter = 8,   // IImageFilter
    kOrvIdImageMask = 9,     // IImageMask
    kOrvIdCount = 10
};

extern const GUID kOrvIds[kOrvIdCount];

inline const GUID& LIBID_OrvImage = kOrvIds[kOrvIdReserved];
inline const CLSID& CLSID_OrvDib = kOrvIds[kOrvIdClassOrvDib];
inline const IID& IID_IImage = kOrvIds[kOrvIdImage];
inline const IID& IID_IImageDraw = kOrvIds[kOrvIdImageDraw];
inline const IID& IID_IImageConvert = kOrvIds[kOrvIdImageConvert];
inline const IID& IID_IImageValues = kOrvIds[kOrvIdImageValues];
inline const IID& IID_IImageColors = kOrvIds[kOrvIdImageColors];
inline const IID& IID_IImageScale = kOrvIds[kOrvIdImageScale];
inline const IID& IID_IImageFilter = kOrvIds[kOrvIdImageFilter];
inline const IID& IID_IImageMask = kOrvIds[kOrvIdImageMask];
