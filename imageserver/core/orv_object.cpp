/*
 * Finds the object's interface pointer for an id by walking a table built on each call, and takes
 * no reference.
 */
#include "imageserver/core/orv_object.h"

#include "imageserver/ids/orv_ids.h"

IUnknown* COrvObject::FindInterface(REFIID riid) {
    const struct {
        const IID& iid;
        IUnknown* itf;
    } interfaces[] = {
        {IID_IImage, Image()},        {IID_IImageDraw, Draw()},     {IID_IImageConvert, Convert()},
        {IID_IImageValues, Values()}, {IID_IImageColors, Colors()}, {IID_IImageScale, Scale()},
        {IID_IImageFilter, Filter()}, {IID_IImageMask, Mask()},
    };
    // The ids are distinct, so the table's order does not affect the answer.
    for (const auto& entry : interfaces)
        if (IsEqualIID(riid, entry.iid))
            return entry.itf;
    return nullptr;
}
