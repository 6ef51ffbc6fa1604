// Small helpers the processing interfaces share when they read another image: its pixel access, and a
// scratch image object of this server. What they hold, they hold in the platform's holders
// (CInterfacePtr for interfaces, CTaskMemPtr for the task-allocated palette arrays).
#pragma once

#include "imageserver/interfaces/i_image.h"
#include "imageserver/interfaces/i_image_values.h"
#include "platform/com.h"
#include "platform/interface_ptr.h"

// The pixel access of an image (QueryInterface); E_NOINTERFACE for objects without one.
HRESULT QueryValues(IImage* image, CInterfacePtr<IImageValues>* values);

// A new, empty image object of this server, with its IImage.
HRESULT CreateScratchImage(CInterfacePtr<IImage>* image);

// An operation that empties its target before reading its source would lose a source that is the
// target itself: such a source is replaced by a copy held in copy (other sources stay as they are).
HRESULT SourceApartFromTarget(IImage* target, IImage*& src, CInterfacePtr<IImage>* copy);

// True when image is an object that holds an image (a null pointer holds none).
inline bool HoldsImage(IImage* image) {
    return image != nullptr && image->IsCreated() != 0;
}
