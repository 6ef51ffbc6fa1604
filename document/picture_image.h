// The picture's image: one place that makes it, sizes it and fills it, for the program, the
// command-line renderer and the benchmarks.
#pragma once

#include <functional>

#include "imageserver/interfaces/i_image.h"
#include "platform/interface_ptr.h"

// Creates an image object into *image: the image server's, or a stand-in of a test.
using ImageFactory = std::function<HRESULT(IImage** image)>;

// An image object of the image server (class OrvDib, asked for IImage).
HRESULT CreateServerImage(IImage** image);

// The step of making the picture's image that failed, if any.
enum class PictureImageStep { kDone, kCreateObject, kCreateImage };

// A new object of `factory` holding a 24-bit image of `size`, filled with `background`. On failure
// `image` is left empty and `code` (when given) receives the failed call's result.
PictureImageStep MakePictureImage(const ImageFactory& factory, SIZE size, COLORREF background,
                                  CInterfacePtr<IImage>& image, HRESULT* code = nullptr);
// The same, its pixels not yet written: for a caller that fills the picture itself before any other
// use, so that its fill is the only write to a fresh block.
PictureImageStep MakeUnfilledPictureImage(const ImageFactory& factory, SIZE size,
                                          CInterfacePtr<IImage>& image, HRESULT* code = nullptr);

// Fills the whole picture with `background`; an image that cannot draw stays as it is.
void FillPicture(IImage* image, COLORREF background);
