#include "imageserver/core/orv_object.h"

#include "imageserver/ids/orv_ids.h"

IUnknown* COrvObject::FindInterface(REFIID riid) {
    if (IsEqualIID(riid, IID_IImage))
        return Image();
    if (IsEqualIID(riid, IID_IImageDraw))
        return Draw();
    if (IsEqualIID(riid, IID_IImageConvert))
        return Convert();
    if (IsEqualIID(riid, IID_IImageValues))
        return Values();
    if (IsEqualIID(riid, IID_IImageColors))
        return Colors();
    if (IsEqualIID(riid, IID_IImageScale))
        return Scale();
    if (IsEqualIID(riid, IID_IImageFilter))
        return Filter();
    if (IsEqualIID(riid, IID_IImageMask))
        return Mask();
    return nullptr;
}
