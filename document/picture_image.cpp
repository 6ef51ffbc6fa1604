/*
 * Makes the picture's image in two steps, an object from the factory and then its 24-bit pixels,
 * and reports which step failed; the fill is a separate pass through the object's drawing
 * interface.
 */
#include "document/picture_image.h"

#include "imageserver/interfaces/i_image_draw.h"
#include "platform/com.h"

HRESULT CreateServerImage(IImage** image) {
    return CoCreateInstance(CLSID_OrvDib, nullptr, CLSCTX_INPROC_SERVER, IID_IImage,
                            reinterpret_cast<void**>(image));
}

PictureImageStep MakePictureImage(const ImageFactory& factory, SIZE size, COLORREF background,
                                  CInterfacePtr<IImage>& image, HRESULT* code) {
    const PictureImageStep made = MakeUnfilledPictureImage(factory, size, image, code);
    if (made == PictureImageStep::kDone)
        FillPicture(image, background);
    return made;
}

PictureImageStep MakeUnfilledPictureImage(const ImageFactory& factory, SIZE size,
                                          CInterfacePtr<IImage>& image, HRESULT* code) {
    // Emptied first, so a failure return below never leaves the caller's previous image in place.
    image.reset();
    CInterfacePtr<IImage> made;
    HRESULT result = factory(made.put());
    // Success with a null object becomes a kCreateObject failure, before `made` is dereferenced.
    if (SUCCEEDED(result) && !made)
        result = E_POINTER;
    if (FAILED(result)) {
        if (code != nullptr)
            *code = result;
        return PictureImageStep::kCreateObject;
    }
    result = made->Create(24, size, 0, nullptr);
    if (FAILED(result)) {
        if (code != nullptr)
            *code = result;
        return PictureImageStep::kCreateImage;
    }
    // Until here `made` owns the object, so a failed Create releases it on return.
    image = std::move(made);
    return PictureImageStep::kDone;
}

void FillPicture(IImage* image, COLORREF background) {
    if (const auto draw = QueryInterfacePtr<IImageDraw>(image, IID_IImageDraw))
        draw->Fill(background);
}
